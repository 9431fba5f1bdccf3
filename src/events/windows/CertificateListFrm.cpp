/*
 * Three windows over one certificate list: the shared base adds a 选项 action opening the
 * certificate options page, the library window only sets its title, and the hint window presets
 * the validity hint to due.
 */
#include "CertificateListFrm.h"

#include "OptionEditorFrm.h"

TCertificateList_Frm::TCertificateList_Frm(QWidget* owner)
    : TEventListFrm(std::make_unique<TCertificateList>(), owner)
{
    setObjectName(QStringLiteral("CertificateList_Frm"));
    AddSetupAction(NewAction("OptionAction1", QStringLiteral("选项"),
                             [this] { EditOptions(TOptionEditorFrm::CertificatePage, this); }));
}

TCertificateListFrm::TCertificateListFrm(QWidget* owner) : TCertificateList_Frm(owner)
{
    setObjectName(QStringLiteral("CertificateListFrm"));
    setWindowTitle(QStringLiteral("证照库"));
}

TCertificateHintFrm::TCertificateHintFrm(QWidget* owner) : TCertificateList_Frm(owner)
{
    setObjectName(QStringLiteral("CertificateHintFrm"));
    setWindowTitle(QStringLiteral("证照提醒"));
    // Set before any query, so the first RunQuery lists only the due certificates.
    List().Where().ValidHintFld->SetAsString(TCertificateKind::Due);
}

void TCertificateHintFrm::StartUp()
{
    // The window appears before the query runs.
    show();
    RunQuery();
}
