/*
 * Hosts a new assessment list and adds a setup action that opens the option editor on its
 * assessment page, with this window as the editor's parent.
 */
#include "TestListFrm.h"

#include "OptionEditorFrm.h"

TTestListFrm::TTestListFrm(QWidget* owner) : TEventListFrm(std::make_unique<TTestList>(), owner)
{
    setObjectName(QStringLiteral("TestListFrm"));
    AddSetupAction(NewAction("OptionAction1", QStringLiteral("选项"),
                             [this] { EditOptions(TOptionEditorFrm::TestPage, this); }));
}
