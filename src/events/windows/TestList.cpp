/*
 * The default constructor shares one assessment kind between the base list and its where
 * conditions. Editors are assessment editors.
 */
#include "TestList.h"

#include "TestEditFrm.h"

TTestList::TTestList() : TTestList(std::make_shared<TTestKind>()) {}

TTestList::TTestList(const std::shared_ptr<const TEventKind>& kind)
    : TEventList(kind, std::make_unique<TTestWhere>(kind))
{
}

TEventEditFrm* TTestList::CreateEditor(QWidget* owner) const
{
    return new TTestEditFrm(KindPtr(), owner);
}
