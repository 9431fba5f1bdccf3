#pragma once

#include "CustomWhere.h"
#include "RecordSet.h"

#include <QList>

// One training organisation.
struct RTrainOrgan
{
    int OrganId = 0;
    QString Organization;
    QString Organtype;
    QString Tel;
    QString Fax;
    QString Website;
    QString Addr;
    QString Linkman;
    QString LinkmanTel;
    QString LinkmanEmail;
    QString Notes;
};
using RTrainOrgans = QList<RTrainOrgan>;

// The conditions of the organisation list; the caller keeps them.
class TTrainOrganWhere : public TCustomWhere
{
public:
    TTrainOrganWhere();

    TField* OrganizationFld;
    TField* OrgantypeFld;
    TField* TelFld;
    TField* FaxFld;
    TField* WebsiteFld;
    TField* AddrFld;
    TField* LinkmanFld;
    TField* LinkmanTelFld;
    TField* LinkmanEmailFld;
    TField* NotesFld;
};

// "培训机构": the training organisations, a catalogue edited in a modal editor.
class TTrainOrganSet : public TQuerySet
{
public:
    static constexpr int LayoutId = 16;
    static constexpr int ReportGroup = 22;
    static constexpr int EditRight = 33;
    static constexpr int DeleteRight = 29;

    TTrainOrganSet();

    int OpenWhere(TTrainOrganWhere& where);
    RTrainOrgan AsData() const;
    // Updates a stored organisation, else inserts it under a new key, which it receives. True when
    // one row was written.
    static bool Save(RTrainOrgan& organ);
    // Save, and the cached row follows.
    bool SaveOrgan(RTrainOrgan& organ);
    // Deletes the current organisation. One that courses still name is refused with an
    // EDatabaseError: a later organisation taking its key would inherit them.
    bool DeleteCurrentRow();
    // The kinds of organisation in use, one per line.
    static QString OrganTypes();
    static RTrainOrgans LoadOrgans();

    TField* OrganIdFld;
};
