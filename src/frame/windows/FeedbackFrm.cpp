/*
 * Builds the feedback dialog from three parts: a contact group laid out by a TFormBinder and
 * prefilled from the company record, a free-text note under a list of suggested topics, and a
 * check box for showing the form on exit. Feedback() gathers the binder's values and the note into
 * an RFeedback. accept() posts that record under a wait cursor, reports how it went and closes the
 * dialog whatever the result. ShowFeedbackForm runs the form modally.
 */
#include "FeedbackFrm.h"

#include "Company.h"
#include "Feedback.h"
#include "KeyValue2.h"
#include "WaitCursor.h"
#include "WidgetPrompter.h"
#include "qxLib.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Joins the six suggested topics into one newline-separated text, shown by a single label above
// the note box.
QString Topics()
{
    return QStringList{QStringLiteral("1.您希望添加哪些新功能"),
                       QStringLiteral("2.现有功能哪些是做得不够好，需要改进或是无用的，可以删除"),
                       QStringLiteral("3.与您曾经用过的软件相比较，哪些是值得借鉴的"),
                       QStringLiteral("4.您希望本公司将来研制哪一类软件"),
                       QStringLiteral("5.本类软件，您的心理价位是多少"),
                       QStringLiteral("6.您的需求及其他值得反馈的内容")}
        .join(u'\n');
}

} // namespace

// The binder has no table. Each contact control is bound by its Field name, and Feedback() reads
// the values back under those same names. The width of 260 gives each control a fixed width, and
// Build then aligns it to the left.
TFeedbackFrm::TFeedbackFrm(QWidget* owner)
    : TADlgFrm(owner), FBinder({{QStringLiteral("用户名称："), QStringLiteral("edtCompany1"),
                                 TFieldKind::Text, QStringLiteral("Company"), 260},
                                {QStringLiteral("通信地址："), QStringLiteral("edtAddress1"),
                                 TFieldKind::Text, QStringLiteral("Address"), 260},
                                {QStringLiteral("邮政编码："), QStringLiteral("edtZip1"), TFieldKind::Text,
                                 QStringLiteral("Zip"), 260},
                                {QStringLiteral("联系人："), QStringLiteral("edtLinkman1"), TFieldKind::Text,
                                 QStringLiteral("Linkman"), 260},
                                {QStringLiteral("联系电话："), QStringLiteral("edtLinkTel1"),
                                 TFieldKind::Text, QStringLiteral("LinkTel"), 260},
                                {QStringLiteral("E-mail："), QStringLiteral("edtEmail1"), TFieldKind::Text,
                                 QStringLiteral("Email"), 260}})
{
    setObjectName(QStringLiteral("FeedbackFrm"));
    setWindowTitle(QStringLiteral("用户反馈表"));
    // The OK button becomes the submit button, so posting happens in accept().
    OkBtn1()->setText(QStringLiteral("提交(&S)"));
    QWidget* area = ClientArea();

    auto* intro = new QLabel(
        QStringLiteral("感谢您使用青禾人力资源管理系统! 您的意见和建议将帮助我们把软件做得更好."), area);
    intro->setWordWrap(true);
    auto* contact = new QGroupBox(QStringLiteral("请留下您的联系方式(不是必须)"), area);
    // Build must run before the Load at the end of the constructor, because Load fills only
    // controls that already exist.
    contact->setLayout(FBinder.Build(contact));

    auto* comments = new QGroupBox(QStringLiteral("请参考以下几个主题发表您的看法或意见："), area);
    auto* topics = new QLabel(Topics(), comments);
    MmNote1 = new QPlainTextEdit(comments);
    MmNote1->setObjectName(QStringLiteral("MmNote1"));
    MmNote1->setMinimumSize(360, 140);
    auto* commentLayout = new QVBoxLayout(comments);
    commentLayout->addWidget(topics);
    commentLayout->addWidget(MmNote1);

    cbShowOnExit1 = new QCheckBox(QStringLiteral("退出系统时请显示此反馈表单"), area);
    cbShowOnExit1->setObjectName(QStringLiteral("cbShowOnExit1"));
    // The check box writes the setting on every click rather than on submit, so the choice holds
    // even when the dialog is cancelled.
    cbShowOnExit1->setChecked(KeyValues().FeedbackPrompt());
    connect(cbShowOnExit1, &QCheckBox::clicked, this, [](bool on) { KeyValues().SetFeedbackPrompt(on); });

    auto* layout = new QGridLayout(area);
    layout->addWidget(intro, 0, 0, 1, 2);
    layout->addWidget(contact, 1, 0);
    layout->addWidget(comments, 1, 1);
    layout->addWidget(cbShowOnExit1, 2, 0, 1, 2);

    const TCompany& company = Company();
    // Email is not in this map. Load(QVariantMap) clears any field missing from its map, so the
    // Email box always starts empty.
    FBinder.Load(QVariantMap{{QStringLiteral("Company"), company.CompanyName},
                             {QStringLiteral("Address"), company.Address},
                             {QStringLiteral("Zip"), company.Zip},
                             {QStringLiteral("Linkman"), company.Manager},
                             {QStringLiteral("LinkTel"), company.Tel}});
}

RFeedback TFeedbackFrm::Feedback() const
{
    const QVariantMap values = FBinder.Values();
    RFeedback feedback;
    feedback.Company = values.value(QStringLiteral("Company")).toString();
    feedback.Address = values.value(QStringLiteral("Address")).toString();
    feedback.Zip = values.value(QStringLiteral("Zip")).toString();
    feedback.Linkman = values.value(QStringLiteral("Linkman")).toString();
    feedback.LinkTel = values.value(QStringLiteral("LinkTel")).toString();
    feedback.Email = values.value(QStringLiteral("Email")).toString();
    feedback.Note = MmNote1->toPlainText();
    return feedback;
}

void TFeedbackFrm::accept()
{
    QString reply;
    QString failure;
    bool posted = false;
    {
        TWaitCursor wait;
        // The wait cursor exists only inside this block, so it is gone before any message box
        // below appears.
        posted = Feedback().Post(reply, failure);
    }
    // There are three outcomes. A posted form gets a thank-you. A refused post with a reply shows
    // that reply. A post with no reply shows the failure text inside a network message.
    if (posted)
        Prompter().Ask(TPrompter::Information, QStringLiteral(":) 反馈成功！谢谢您的支持！"), TPrompter::Ok,
                       TPrompter::Ok);
    else if (!reply.isEmpty())
        ShowInfo(reply);
    else
        ShowInfo(
            QStringLiteral("对不起, 反馈没有发送出去, 请检查网络是否畅通后再试一次.\r\n(%1)").arg(failure));
    // This line is reached on every branch, so the form closes even after a failed post.
    TADlgFrm::accept();
}

void ShowFeedbackForm(QWidget* owner)
{
    TFeedbackFrm form(owner);
    // The form lives on the stack for the modal run, and the dialog's result is not used.
    ExecModal(form);
}
