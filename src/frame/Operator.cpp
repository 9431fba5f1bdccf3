/*
 * Keeps the list of right codes and the logged-in operator, and runs the checks against table
 * operator. An operator's Rights is comma-joined text, and HasRight looks for the code wrapped in
 * commas as RightText builds it. Login id sa passes every check. LoadOperator fills the object,
 * CheckPassword checks a typed password through PasswordHash, and RequireRight turns a missing
 * right into a message and, optionally, EAbort.
 */
#include "Operator.h"

#include "Database.h"
#include "PasswordHash.h"
#include "qxLib.h"

#include <QSqlQuery>

const QList<TRightCode>& RightCodes()
{
    // The list order is the display order and is not sorted by code.
    static const QList<TRightCode> codes = {
        {9, QStringLiteral("职员记录增加,修改权限")},
        {10, QStringLiteral("职员删除权限")},
        {11, QStringLiteral("部门设置")},
        {13, QStringLiteral("调职增加,修改权限")},
        {14, QStringLiteral("调职删除")},
        {22, QStringLiteral("离职增加,修改权限")},
        {23, QStringLiteral("离职记录删除")},
        {39, QStringLiteral("入职信息删除")},
        {43, QStringLiteral("证照增加,修改权限")},
        {42, QStringLiteral("证照删除")},
        {16, QStringLiteral("奖惩增加, 修改权限")},
        {17, QStringLiteral("奖惩删除")},
        {25, QStringLiteral("休假增加,修改权限")},
        {26, QStringLiteral("休假删除")},
        {27, QStringLiteral("合同增加,修改权限")},
        {28, QStringLiteral("合同删除")},
        {33, QStringLiteral("培训机构增加,修改权限")},
        {29, QStringLiteral("培训机构删除")},
        {34, QStringLiteral("培训课程增加,修改权限")},
        {30, QStringLiteral("培训课程删除")},
        {32, QStringLiteral("培训记录增加,修改权限")},
        {31, QStringLiteral("培训记录删除")},
        {36, QStringLiteral("招聘项目增加,修改权限")},
        {35, QStringLiteral("招聘项目删除")},
        {37, QStringLiteral("应聘增加,修改权限")},
        {38, QStringLiteral("应聘删除")},
        {50, QStringLiteral("试用信息增加修改")},
        {49, QStringLiteral("试用信息删除")},
        {41, QStringLiteral("考核增加,修改权限")},
        {40, QStringLiteral("考核删除")},
        {44, QStringLiteral("工资账套设置")},
        {45, QStringLiteral("职员工资账套设置")},
        {52, QStringLiteral("工资表权限设置")},
        {51, QStringLiteral("工资表查看(在部门权限范围内)")},
        {54, QStringLiteral("工资分析表查看")},
        {46, QStringLiteral("工资表新建,编辑,锁定权限")},
        {47, QStringLiteral("工资表删除")},
        {48, QStringLiteral("工资表审核(在部门权限范围内)")},
        {55, QStringLiteral("福利费项目")},
        {57, QStringLiteral("福利费发放查看")},
        {58, QStringLiteral("福利费发放编制")},
        {56, QStringLiteral("福利费发放审核")},
        {0, QStringLiteral("清除数据")},
        {6, QStringLiteral("选项设置")},
        {53, QStringLiteral("操作员高级权限设置")},
        {10000, QStringLiteral("公司信息设置")},
        {100001, QStringLiteral("操作员及权限管理")},
        {10002, QStringLiteral("打印")},
        {10003, QStringLiteral("打印设计")},
        {10004, QStringLiteral("数据导出")},
        {10008, QStringLiteral("列选择")},
        {10006, QStringLiteral("列样式保存")},
        {10005, QStringLiteral("备份设置")},
        {10007, QStringLiteral("工具菜单设置")},
    };
    return codes;
}

TOperator& CurrentOperator()
{
    static TOperator current;
    return current;
}

QString TOperator::RightText(int code)
{
    // The surrounding commas keep code 1 from matching inside 10 or 21: a Rights text ",10,21,"
    // contains ",10," but not ",1,".
    return QStringLiteral(",%1,").arg(code);
}

void TOperator::Clear()
{
    *this = TOperator();
}

void TOperator::LoadOperator(const QString& loginId)
{
    QSqlQuery query = Db().Query(
        QStringLiteral(
            "select LoginId,[Password],Name,Contact,[Note],Rights from [operator] where LoginId=:LoginId"),
        {DBParam(QStringLiteral("LoginId"), loginId)});
    // An unknown login id clears the object, so CheckPassword then fails on the empty LoginId.
    if (!query.next()) {
        Clear();
        return;
    }
    LoginId = query.value(0).toString();
    Password = query.value(1).toString();
    Name = query.value(2).toString();
    Contact = query.value(3).toString();
    Note = query.value(4).toString();
    Rights = query.value(5).toString();
    // Login ids are unique, but a second row would make the login ambiguous.
    if (query.next())
        Clear();
}

bool TOperator::CheckPassword(const QString& password)
{
    // Matches compares a legacy plain text directly and a hash by deriving it again; an empty
    // LoginId fails before any comparison.
    if (LoginId.isEmpty() || !PasswordHash::Matches(Password, password))
        return false;
    if (!PasswordHash::IsHash(Password)) {
        const QString hashed = PasswordHash::Make(password);
        // The update also requires the old stored text. If another workstation changed the
        // password meanwhile, no row changes and the copy in memory stays as it was read.
        const int changed = Db().ExecSql(
            QStringLiteral(
                "update [operator] set [Password]=:NewPassword where LoginId=:LoginId and [Password]=:Old"),
            {DBParam(QStringLiteral("NewPassword"), hashed), DBParam(QStringLiteral("LoginId"), LoginId),
             DBParam(QStringLiteral("Old"), Password)});
        if (changed == 1)
            Password = hashed;
    }
    // The login succeeds even when the upgrade to a hash did not happen.
    return true;
}

bool TOperator::HasRight(int code) const
{
    // The comparison with sa is exact, so any other spelling of that name goes through Rights like
    // any operator.
    return LoginId == u"sa" || Rights.contains(RightText(code));
}

bool TOperator::RequireRight(int code, bool abortOnFail) const
{
    if (HasRight(code))
        return true;
    ShowInfo(QStringLiteral("对不起,您没有该功能的操作权限,请与管理员联系(%1).").arg(code));
    // With abortOnFail false, the caller gets false and must end the command itself.
    if (abortOnFail)
        throw EAbort();
    return false;
}

bool TOperator::SetPassword(const QString& password)
{
    const QString hashed = PasswordHash::Make(password);
    const int changed = Db().ExecSql(
        QStringLiteral("update [operator] set [Password]=:Password where LoginId=:LoginId"),
        {DBParam(QStringLiteral("Password"), hashed), DBParam(QStringLiteral("LoginId"), LoginId)});
    // Password changes in the object only after the database accepted the new hash, so it stays
    // equal to the stored form.
    if (changed != 1)
        return false;
    Password = hashed;
    return true;
}
