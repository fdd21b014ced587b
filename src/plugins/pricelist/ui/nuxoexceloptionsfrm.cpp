/*
 * Builds a small two-button frame, puts it into the parent's layout and lets the visible button
 * bring up the workbook of the source engine.
 */
#include "plugins/pricelist/ui/nuxoexceloptionsfrm.h"

#include "plugins/pricelist/core/excelenv.h"
#include "plugins/pricelist/core/excelobj.h"
#include "plugins/pricelist/core/nuxoengine.h"
#include "plugins/pricelist/ui/nuxouitext.h"

#include "controls/zmessagedlg.h"

#include <QVBoxLayout>

namespace nuxo {

TExcelOptionsFrm::TExcelOptionsFrm(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("ExcelOptionsFrm"));
    auto *layout = new QVBoxLayout(this);
    ShowBtn = UiButton(this, layout, "ShowBtn", UiText(9648001, "Munkafüzet megjelenítése"));
    CheckBtn = UiButton(this, layout, "CheckBtn", UiText(9648002, "Ellenőrzés"));
    CheckBtn->setVisible(false);
    layout->addStretch();
}

TExcelOptionsFrm *CreateExcelOptionsFrame(TExcelSourceEngine *engine, QWidget *parent)
{
    auto *frame = new TExcelOptionsFrm(parent);
    if (parent) {
        // The frame is added through the layout, so a parent without one gets a vertical layout
        // here.
        if (!parent->layout())
            new QVBoxLayout(parent);
        parent->layout()->addWidget(frame);
    }
    // The engine is captured as a plain pointer and has to outlive the frame. A null engine, or
    // one without an environment, makes the click do nothing.
    QObject::connect(frame->ShowBtn, &QPushButton::clicked, frame, [engine] {
        if (engine && engine->Environment)
            try {
                engine->Env()->Excel()->ShowExcel();
            } catch (const ExcelError &e) {
                AppMessageDlg(e.Message(), mtError, mbOK);
            }
    });
    return frame;
}

} // namespace nuxo
