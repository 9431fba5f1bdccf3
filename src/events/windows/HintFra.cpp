/*
 * Builds the reminder strip at the bottom of the main window. Each reminder object counts its
 * matching rows with a new data set, writes the count into its Text, and reports whether there is
 * anything to show. Refresh rebuilds all reminders and keeps only those whose Check succeeds. For
 * each kept reminder it adds one list item holding that reminder's index into FHints. A double
 * click reads the index back and calls that reminder's Open, so the list items and FHints must
 * always be cleared and filled together.
 */
#include "HintFra.h"

#include "CertificateListFrm.h"
#include "CertificateSet.h"
#include "ContractListFrm.h"
#include "ContractSet.h"
#include "EmponListFrm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>

// The base reminder reports nothing to show, so a subclass that does not override Check never
// appears on the strip.
bool THintObject::Check()
{
    return false;
}

void THintObject::Open() {}

TEmployeeHint::TEmployeeHint(QString format, THinter::TApply apply)
    : FFormat(std::move(format)), FApply(std::move(apply))
{
}

bool TEmployeeHint::Check()
{
    // The set is built anew on each call. FApply writes the conditions into its where object
    // before OpenWhere runs them and returns the count.
    TEmployeeSet employees;
    FApply(employees.Where());
    const int count = employees.OpenWhere();
    // For example, the format "本月生日 %1 人" with a count of 3 gives "本月生日 3 人". A count of 0 returns
    // false, which keeps the reminder off the strip.
    Text = FFormat.arg(count);
    return count > 0;
}

void TEmployeeHint::Open()
{
    auto* window = new TEmponListFrm(MainForm());
    window->StartUp();
    // The window gets its own where object filled by the same FApply, so it opens on the same
    // conditions that Check counted.
    TEmployeeWhere where;
    FApply(where);
    window->ApplyWhere(where);
}

// The conditions are built from the date at construction. Refresh makes a new birthday reminder
// each time, so the date is re-read on every refresh.
TBirthdayHint::TBirthdayHint()
    : TEmployeeHint(QStringLiteral("本月生日 %1 人"), THinter::BornIn(QDate::currentDate()))
{
}

bool TContractHint::Check()
{
    TContractSet contracts;
    contracts.Where().InvalidHintFld->SetAsString(TContractKind::Due);
    const int count = contracts.OpenWhere();
    Text = QStringLiteral("合同到期 %1 份").arg(count);
    return count > 0;
}

void TContractHint::Open()
{
    (new TContractHintFrm(MainForm()))->StartUp();
}

bool TCertificateHint::Check()
{
    TCertificateSet certificates;
    certificates.Where().ValidHintFld->SetAsString(TCertificateKind::Due);
    const int count = certificates.OpenWhere();
    Text = QStringLiteral("证照到期 %1 份").arg(count);
    return count > 0;
}

void TCertificateHint::Open()
{
    (new TCertificateHintFrm(MainForm()))->StartUp();
}

THintFra::THintFra(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("HintFra"));
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(QIcon::fromTheme(QStringLiteral("appointment-soon")).pixmap(32, 32));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setFlow(QListView::LeftToRight);
    ListBox1->setFrameShape(QFrame::NoFrame);
    ListBox1->setStyleSheet(QStringLiteral("QListWidget { background: transparent; color: #8a1c1c; }"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(picture);
    layout->addWidget(ListBox1, 1);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &THintFra::ItemDoubleClicked);
}

THintFra::~THintFra() = default;

void THintFra::Refresh()
{
    // FHints is cleared together with the items because each item's UserRole data is an index into
    // FHints.
    ListBox1->clear();
    FHints.clear();
    std::vector<std::unique_ptr<THintObject>> hints;
    hints.push_back(std::make_unique<TBirthdayHint>());
    hints.push_back(std::make_unique<TContractHint>());
    hints.push_back(std::make_unique<TCertificateHint>());
    hints.push_back(std::make_unique<TEmployeeHint>(QStringLiteral("试用到期 %1 人"),
                                                    THinter::Flag(&TEmployeeWhere::TrialDueFld)));
    hints.push_back(std::make_unique<TEmployeeHint>(QStringLiteral("即将退休 %1 人"),
                                                    THinter::Flag(&TEmployeeWhere::RetiringFld)));
    // Reminders appear in the order they were pushed above. Any whose Check returns false are
    // destroyed with the local vector.
    for (auto& hint : hints) {
        if (!hint->Check())
            continue;
        auto* item = new QListWidgetItem(QStringLiteral("★ ") + hint->Text, ListBox1);
        // The index is read before push_back. If the second reminder is skipped, the first and
        // third get 0 and 1, matching their places in FHints.
        item->setData(Qt::UserRole, int(FHints.size()));
        FHints.push_back(std::move(hint));
    }
}

int THintFra::Count() const
{
    return ListBox1->count();
}

void THintFra::leaveEvent(QEvent* event)
{
    ListBox1->clearSelection();
    QFrame::leaveEvent(event);
}

void THintFra::ItemDoubleClicked(QListWidgetItem* item)
{
    // at() throws on an index outside FHints instead of reading past its end.
    FHints.at(item->data(Qt::UserRole).toInt())->Open();
}
