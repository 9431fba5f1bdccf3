#pragma once

#include <QList>
#include <QString>

// One entry of the Tools menu: a web address, a document or a program to start.
struct TLink
{
    int Id = -1;
    int GroupId = 0;
    QString Title;
    QString lpFile;
    QString lpParameters;
    QString Note;

    bool Load(int id);
    // Each true when exactly one row changed; errors propagate. A new link takes its Id from the
    // database and keeps -1 here.
    bool Insert() const;
    bool Update() const;
    bool Delete() const;
    // Opens the link on the desktop; false (after a message) when nothing could be started.
    bool Run() const;
    bool IsWebLink() const;
    // lpFile of every web link.
    static const QString WebBrowserFile;

    // Every stored link in Id order.
    static QList<TLink> LoadAll();
};
