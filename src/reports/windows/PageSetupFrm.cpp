/*
 * Lets the user edit a page setup in a modal dialog. The constructor fills a paper combo, size and
 * margin spin boxes and the orientation buttons from the given setup, and PaperChanged keeps the
 * size boxes in step with the chosen paper. Page() reads the controls back over a copy of the
 * original setup. Edit joins these steps and writes the result into the caller's setup only when
 * the user confirms.
 */
#include "PageSetupFrm.h"

#include "WidgetPrompter.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QRadioButton>

namespace {

// This is the item data of the custom entry. Its shown label differs, so the code compares the
// data and never the text.
const QString CustomPaper = QStringLiteral("Custom");

} // namespace

TPageSetupFrm::TPageSetupFrm(const TPageSetup& page, QWidget* owner) : TADlgFrm(owner), FPage(page)
{
    setWindowTitle(QStringLiteral("页面设置"));
    auto* form = new QFormLayout(ClientArea());
    cbxPaper1 = new QComboBox(ClientArea());
    cbxPaper1->setObjectName(QStringLiteral("cbxPaper1"));
    // Each standard paper keeps its own name as item data, the value that page.Paper and
    // TPageSetup::PaperSize work with.
    for (const QString& paper :
         {QStringLiteral("A4"), QStringLiteral("A5"), QStringLiteral("B5"), QStringLiteral("Letter")})
        cbxPaper1->addItem(paper, paper);
    cbxPaper1->addItem(QStringLiteral("自定义"), CustomPaper);
    // A paper name that is not in the list makes findData return -1, so the combo falls back to
    // the first entry, A4, and Page() then returns A4.
    cbxPaper1->setCurrentIndex(std::max(0, cbxPaper1->findData(page.Paper)));
    form->addRow(QStringLiteral("纸张:"), cbxPaper1);

    // Both size boxes start from the stored custom size, and PaperChanged below overwrites them
    // when a standard paper is chosen.
    spnPaperWidth1 = AddLength(QStringLiteral("spnPaperWidth1"), page.CustomSize.width(), 2000);
    spnPaperHeight1 = AddLength(QStringLiteral("spnPaperHeight1"), page.CustomSize.height(), 2000);
    form->addRow(QStringLiteral("宽度(毫米):"), spnPaperWidth1);
    form->addRow(QStringLiteral("高度(毫米):"), spnPaperHeight1);

    auto* orientation = new QHBoxLayout;
    rbPortrait1 = new QRadioButton(QStringLiteral("纵向"), ClientArea());
    rbPortrait1->setObjectName(QStringLiteral("rbPortrait1"));
    rbLandscape1 = new QRadioButton(QStringLiteral("横向"), ClientArea());
    rbLandscape1->setObjectName(QStringLiteral("rbLandscape1"));
    (page.Landscape ? rbLandscape1 : rbPortrait1)->setChecked(true);
    orientation->addWidget(rbPortrait1);
    orientation->addWidget(rbLandscape1);
    form->addRow(QStringLiteral("方向:"), orientation);

    spnMarginLeft1 = AddLength(QStringLiteral("spnMarginLeft1"), page.Margins.left(), 200);
    spnMarginTop1 = AddLength(QStringLiteral("spnMarginTop1"), page.Margins.top(), 200);
    spnMarginRight1 = AddLength(QStringLiteral("spnMarginRight1"), page.Margins.right(), 200);
    spnMarginBottom1 = AddLength(QStringLiteral("spnMarginBottom1"), page.Margins.bottom(), 200);
    form->addRow(QStringLiteral("左边距(毫米):"), spnMarginLeft1);
    form->addRow(QStringLiteral("上边距(毫米):"), spnMarginTop1);
    form->addRow(QStringLiteral("右边距(毫米):"), spnMarginRight1);
    form->addRow(QStringLiteral("下边距(毫米):"), spnMarginBottom1);

    connect(cbxPaper1, &QComboBox::currentIndexChanged, this, &TPageSetupFrm::PaperChanged);
    // This is called once by hand because the index was set before the signal was connected.
    // Without it, the enabled state and the sizes would not match the starting paper.
    PaperChanged();
}

QDoubleSpinBox* TPageSetupFrm::AddLength(const QString& name, double value, double maximum)
{
    auto* spin = new QDoubleSpinBox(ClientArea());
    spin->setObjectName(name);
    // The box takes one decimal and a range from zero up to the given maximum: 2000 mm for paper
    // sides and 200 mm for margins. setRange comes before setValue because setValue clamps to the
    // current range.
    spin->setDecimals(1);
    spin->setRange(0, maximum);
    spin->setValue(value);
    return spin;
}

// The size boxes show the chosen paper and take input only for a custom one.
void TPageSetupFrm::PaperChanged()
{
    const QString paper = cbxPaper1->currentData().toString();
    const bool custom = paper == CustomPaper;
    spnPaperWidth1->setEnabled(custom);
    spnPaperHeight1->setEnabled(custom);
    if (custom)
        return;
    const QSizeF size = TPageSetup::PaperSize(paper);
    spnPaperWidth1->setValue(size.width());
    spnPaperHeight1->setValue(size.height());
}

TPageSetup TPageSetupFrm::Page() const
{
    // Starting from the original setup lets any setup fields this dialog has no control for pass
    // through unchanged.
    TPageSetup page = FPage;
    page.Paper = cbxPaper1->currentData().toString();
    // For a standard paper CustomSize keeps its old value, because the boxes only show the
    // standard size.
    if (page.Paper == CustomPaper)
        page.CustomSize = QSizeF(spnPaperWidth1->value(), spnPaperHeight1->value());
    page.Landscape = rbLandscape1->isChecked();
    page.Margins = QMarginsF(spnMarginLeft1->value(), spnMarginTop1->value(), spnMarginRight1->value(),
                             spnMarginBottom1->value());
    return page;
}

bool TPageSetupFrm::Edit(TPageSetup& page, QWidget* owner)
{
    TPageSetupFrm dialog(page, owner);
    // On cancel the caller's page stays exactly as it was.
    if (ExecModal(dialog) != QDialog::Accepted)
        return false;
    page = dialog.Page();
    return true;
}
