/*
 * Lists certificates with certificate conditions and opens editing directly on the current row.
 */
#include "CertificateList.h"

#include "CertificateEditFrm.h"

TCertificateList::TCertificateList() : TCertificateList(std::make_shared<TCertificateKind>()) {}

TCertificateList::TCertificateList(const std::shared_ptr<const TEventKind>& kind)
    : TEventList(kind, std::make_unique<TCertificateWhere>(kind))
{
}

TEventEditFrm* TCertificateList::CreateEditor(QWidget* owner) const
{
    return new TCertificateEditFrm(KindPtr(), owner);
}

TEventEditFrm* TCertificateList::EditCurrent()
{
    // Checked before the base call, so an empty or closed list opens no editor.
    if (!DataSet().Active() || DataSet().IsEmpty())
        return nullptr;
    TEventEditFrm* editor = TEventList::EditCurrent();
    // Switches the new editor to its editing page at once.
    editor->EditActionExecute();
    return editor;
}
