#include "frontoffice/checklists/checklistdatamod.h"

#include "frontoffice/touch/virtualkeyboardform.h"
#include "rpc/memtable.h"
#include "shell/mainform.h"

#include <QApplication>

namespace {

QPointer<Tchecklist_data_mod> &clInstance()
{
    static QPointer<Tchecklist_data_mod> instance;
    return instance;
}

TChecklistStyle clStyle(int pixelSize, bool white)
{
    TChecklistStyle s;
    s.font = QFont(QStringLiteral("Arial"));
    s.font.setPixelSize(pixelSize);
    s.textColor = ChecklistTextColor();
    s.background = white ? QColor(Qt::white) : QColor();
    return s;
}

} // namespace

QColor ChecklistTextColor()
{
    return QColor(66, 89, 104);
}

Tchecklist_data_mod::Tchecklist_data_mod(QObject *owner)
    : QObject(owner), mem_tyres_brand(std::make_unique<TZMemTable>()), mem_tyres_size(std::make_unique<TZMemTable>()),
      mem_tyres_type(std::make_unique<TZMemTable>()), mem_denial_reasons(std::make_unique<TZMemTable>()),
      mem_promo(std::make_unique<TZMemTable>())
{
    setObjectName(QStringLiteral("checklist_data_mod"));
    cxStyle1 = clStyle(21, false);
    cxStyle2 = clStyle(19, true);
    cxStyle3 = clStyle(11, true);
    cxStyle4 = clStyle(19, true);
    style_grid_fcj_parts = clStyle(19, true);
}

Tchecklist_data_mod::~Tchecklist_data_mod()
{
    // With a main window the input windows are its children and go with it; without one
    // they go with the module, unless the application is already tearing its widgets down
    // (the module then outlived them as the application's child, and deleting a widget
    // now would touch what has gone; the process is ending, so they are left).
    if (QCoreApplication::closingDown())
        return;
    for (QWidget *window : {static_cast<QWidget *>(virtual_keyboard_form.data()),
                            static_cast<QWidget *>(virtual_keyboard_numpad.data()),
                            static_cast<QWidget *>(virtual_keyboard_date.data())})
        if (window && !window->parentWidget())
            delete window;
}

Tchecklist_data_mod *Tchecklist_data_mod::Instance()
{
    return clInstance().data();
}

bool CreateChecklistDataModule()
{
    QWidget *mainWindow = TMainForm::Instance();
    QPointer<Tchecklist_data_mod> &instance = clInstance();
    if (!instance) {
        instance = new Tchecklist_data_mod(mainWindow ? static_cast<QObject *>(mainWindow) : qApp);
        // Owned by the application, the module would be deleted after the widgets'
        // machinery: it goes when the event loop ends, before the application does.
        if (!mainWindow)
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, instance.data(),
                             [] { delete clInstance().data(); });
    }
    Tchecklist_data_mod *dm = instance.data();
    if (!dm->virtual_keyboard_form) {
        auto *keyboard = new Tvirtual_keyboard_form_frm(mainWindow);
        dm->virtual_keyboard_form = keyboard;
        keyboard->LoadKeyboards();
        dm->UseVirtualKeyboard = true;
        dm->ShowWindowFrame = false;
    }
    if (!dm->virtual_keyboard_numpad)
        dm->virtual_keyboard_numpad = new Tvirtual_keyboard_numpad_frm(mainWindow);
    if (!dm->virtual_keyboard_date)
        dm->virtual_keyboard_date = new Tvirtual_keyboard_date_frm(mainWindow);
    return true;
}

void FillChecklistValueList(TZMemTable &table, const QList<QVariantMap> &rows)
{
    if (!table.Active()) {
        table.FieldDefs().Add(QStringLiteral("id"), ftInteger);
        table.FieldDefs().Add(QStringLiteral("code"), ftString, 50);
        table.FieldDefs().Add(QStringLiteral("description"), ftString, 200);
        table.FieldDefs().Add(QStringLiteral("chk_box"), ftString, 1);
        table.Open();
    }
    table.EmptyTable();
    for (const QVariantMap &row : rows)
        table.AppendRecord({row.value(QStringLiteral("ID")), row.value(QStringLiteral("CODE")),
                            row.value(QStringLiteral("DESCRIPTION")), QStringLiteral("n")});
}
