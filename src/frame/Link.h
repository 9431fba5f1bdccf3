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
    // Opens the link on the desktop; false (after a message) when nothing could be started.
    bool Run() const;
    bool IsWebLink() const;

    // Every stored link in Id order.
    static QList<TLink> LoadAll();
};
