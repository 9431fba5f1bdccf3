/*
 * Edits the three pick lists named in ListNames, one at a time, in a memo beside a list of their
 * names. LoadOptions reads each list's text into FLoaded and copies it to FTexts. Choosing a name
 * shows its FTexts entry, and every memo edit writes back into FTexts under the current name.
 * SaveOptions writes only the lists whose text differs from FLoaded, saves the pick list set, and
 * makes the saved texts the new baseline.
 */
#include "TestOptionFra.h"

#include "PickListSet.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
// Stored texts separate lines with CR LF while the memo uses LF. A stored "a\r\nb" shows as two
// lines and is stored back as "a\r\nb".
const QString StoredBreak = QStringLiteral("\r\n");
const QString MemoBreak = QStringLiteral("\n");
} // namespace

const QStringList& TTestOptionFra::ListNames()
{
    static const QStringList names = {QStringLiteral("考核类别"), QStringLiteral("考核等级"),
                                      QStringLiteral("考核期间")};
    return names;
}

TTestOptionFra::TTestOptionFra(QWidget* parent) : TOptionFrame(parent)
{
    setObjectName(QStringLiteral("TestOptionFra"));
    auto* box = new QGroupBox(QStringLiteral("下拉项目"), this);
    lstTestItems1 = new QListWidget(box);
    lstTestItems1->setObjectName(QStringLiteral("lstTestItems1"));
    lstTestItems1->addItems(ListNames());
    lstTestItems1->setFixedWidth(120);
    lblTestItem1 = new QLabel(box);
    lblTestItem1->setObjectName(QStringLiteral("lblTestItem1"));
    memTestList1 = new QPlainTextEdit(box);
    memTestList1->setObjectName(QStringLiteral("memTestList1"));
    memTestList1->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* right = new QVBoxLayout;
    right->addWidget(lblTestItem1);
    right->addWidget(memTestList1);
    auto* row = new QHBoxLayout(box);
    row->addWidget(lstTestItems1);
    row->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);

    connect(lstTestItems1, &QListWidget::currentTextChanged, this,
            [this](const QString& name) { ShowList(name); });
    connect(memTestList1, &QPlainTextEdit::textChanged, this, [this] { StoreMemo(); });
}

void TTestOptionFra::LoadOptions()
{
    FLoaded.clear();
    for (const QString& name : ListNames()) {
        QString text;
        PickLists().GetListByLabel(name, text);
        FLoaded.insert(name, text);
    }
    FTexts = FLoaded;
    // Resetting to -1 first makes the move to row 0 a real change even when row 0 was already
    // current. That fires currentTextChanged, so the memo shows the freshly loaded text.
    lstTestItems1->setCurrentRow(-1);
    lstTestItems1->setCurrentRow(0);
}

void TTestOptionFra::ShowList(const QString& name)
{
    // Blocking textChanged keeps StoreMemo from running while a list is shown, so merely showing a
    // list never counts as an edit.
    const QSignalBlocker blocker(memTestList1);
    lblTestItem1->setText(name);
    QString text = FTexts.value(name);
    memTestList1->setPlainText(text.replace(StoredBreak, MemoBreak));
}

void TTestOptionFra::StoreMemo()
{
    const QListWidgetItem* current = lstTestItems1->currentItem();
    // With no current item, the memo's text is not kept.
    if (current)
        FTexts.insert(current->text(), memTestList1->toPlainText().replace(MemoBreak, StoredBreak));
}

void TTestOptionFra::SaveOptions()
{
    TPickListSet& lists = PickLists();
    // A list never edited gets no row, so saving an untouched page adds nothing.
    for (const QString& name : ListNames()) {
        if (FTexts.value(name) != FLoaded.value(name))
            lists.SetListByLabel(name, FTexts.value(name));
    }
    // SaveAll runs even when no list changed. Taking FTexts as the new FLoaded means a second save
    // writes nothing again.
    lists.SaveAll();
    FLoaded = FTexts;
}
