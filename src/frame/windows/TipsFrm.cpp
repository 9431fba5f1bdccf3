/*
 * Shows a modal tip window whose previous and next buttons both pick a tip at random from a list,
 * by default the nonblank lines of a resource file. The check box writes the start-up setting at
 * each click, so closing needs no save step. Neither the constructor nor ShowTips puts a tip into
 * the memo; one appears only after a button click.
 */
#include "TipsFrm.h"

#include "KeyValue2.h"
#include "WidgetPrompter.h"

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

TTipsFrm::TTipsFrm(QWidget* owner, QStringList tips) : TaFrm(owner), FTips(std::move(tips))
{
    setObjectName(QStringLiteral("TipsFrm"));
    setWindowTitle(QStringLiteral("每日一贴"));
    SetPosition(TPosition::MainFormCenter);
    SetEscapeCloses(true);

    auto* question = new QLabel(QStringLiteral("您知道吗？"), this);
    question->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: bold;"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setMinimumSize(360, 180);
    cbShowTips1 = new QCheckBox(QStringLiteral("启动时显示每日一贴"), this);
    cbShowTips1->setObjectName(QStringLiteral("cbShowTips1"));
    // The box starts from the stored setting.
    cbShowTips1->setChecked(KeyValues().DailyTipPrompt());
    const auto button = [this](const char* name, const QString& text) {
        auto* created = new QPushButton(text, this);
        created->setObjectName(QLatin1String(name));
        return created;
    };
    QPushButton* previous = button("btnPrevious1", QStringLiteral("前一贴"));
    QPushButton* next = button("btnNext1", QStringLiteral("后一贴"));
    QPushButton* close = button("btnClose1", QStringLiteral("关闭"));
    QPushButton* help = button("btnHelp1", QStringLiteral("帮助"));

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(previous);
    buttons->addWidget(next);
    buttons->addStretch();
    buttons->addWidget(close);
    buttons->addWidget(help);
    auto* layout = new QGridLayout(this);
    layout->addWidget(question, 0, 0);
    layout->addWidget(Memo1, 1, 0);
    layout->addLayout(buttons, 0, 1, 2, 1);
    layout->addWidget(cbShowTips1, 2, 0, 1, 2);

    connect(previous, &QPushButton::clicked, this, &TTipsFrm::ShowRandomTip);
    connect(next, &QPushButton::clicked, this, &TTipsFrm::ShowRandomTip);
    // Close rejects the dialog; nothing needs accepting, since the check box saves itself.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { ShowHelp(); });
    // clicked, not toggled, so the setChecked above does not write the setting back.
    connect(cbShowTips1, &QCheckBox::clicked, this, [](bool on) { KeyValues().SetDailyTipPrompt(on); });
}

QStringList TTipsFrm::ShippedTips()
{
    QFile file(QStringLiteral(":/text/tips.txt"));
    // A missing or unreadable resource gives an empty list, and ShowRandomTip then does nothing.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList tips;
    // Each nonblank line is one tip, trimmed, which also drops a trailing \r from CRLF line ends.
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (!line.trimmed().isEmpty())
            tips << line.trimmed();
    }
    return tips;
}

void TTipsFrm::ShowRandomTip()
{
    if (FTips.isEmpty())
        return;
    // bounded(n) gives 0 to n-1, so with three tips the index is 0, 1 or 2 and the same tip can
    // come twice in a row; the two leading line breaks push the tip down in the memo.
    Memo1->setPlainText(QStringLiteral("\r\n\r\n") +
                        FTips.at(QRandomGenerator::global()->bounded(int(FTips.size()))));
}

void ShowTips(QWidget* owner)
{
    // The default argument loads the shipped tips.
    TTipsFrm window(owner);
    ExecModal(window);
}
