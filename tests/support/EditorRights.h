#pragma once

#include "EventEditFrm.h"
#include "Operator.h"
#include "TestWidgets.h"

// "确定" (command "OkBtn1") or "删除" on the stored event of that key (any other command) of an
// event editor, done by a clerk without any right.
inline void ActWithoutRights(TEventEditFrm& editor, const QString& command, int storedKey)
{
    CurrentOperator().LoginId = QStringLiteral("clerk");
    CurrentOperator().Rights.clear();
    if (command == u"OkBtn1") {
        TestWidgets::Click(editor, "OkBtn1");
        return;
    }
    REvent stored;
    if (editor.Kind().LoadNeighbour(storedKey, 0, stored))
        editor.ShowRecord(stored);
    TestWidgets::Trigger(editor, "DeleteAction1");
}

// What the right check says when it refuses.
inline QString RightRefused(int right)
{
    return QStringLiteral("\r\n对不起,您没有该功能的操作权限,请与管理员联系(%1).\t").arg(right);
}
