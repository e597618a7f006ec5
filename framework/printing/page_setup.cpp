#include "framework/printing/page_setup.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QPageSetupDialog>
#include <QRadioButton>

#include "framework/core/afx_messages.h"
#include "framework/core/language.h"
#include "framework/window/main_widget.h"

void fw::PageSetup(QPrinter* printer, PageFit* fit) {
    QPageSetupDialog dialog(printer, fw::GetMainWidget());
    auto* box = new QGroupBox(fw::ShownText(kAfxPageFitTitle), &dialog);
    box->setObjectName("pageFit");
    auto* shrink = new QRadioButton(fw::ShownText(kAfxPageFitShrink), box);
    shrink->setObjectName("pageFitShrink");
    auto* actual = new QRadioButton(fw::ShownText(kAfxPageFitActual), box);
    actual->setObjectName("pageFitActual");
    (*fit == PageFit::kActualSize ? actual : shrink)->setChecked(true);
    auto* choices = new QVBoxLayout(box);
    choices->addWidget(shrink);
    choices->addWidget(actual);
    // Above the dialog's buttons, which its layout holds last.
    if (auto* layout = qobject_cast<QBoxLayout*>(dialog.layout()))
        layout->insertWidget(layout->count() - 1, box);
    else if (dialog.layout())
        dialog.layout()->addWidget(box);
    if (dialog.exec() == QDialog::Accepted)
        *fit = actual->isChecked() ? PageFit::kActualSize : PageFit::kShrinkToPage;
}
