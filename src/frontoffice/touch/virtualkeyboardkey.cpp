/*
 * Edits one key position of a keyboard layout in a modal dialog and writes it to the server.
 * EditVirtualKeyboardKey copies the caller's values into the form, loads the diacritic choosers,
 * selects the current ids in them and runs the dialog. The OK handler sends all fields in one call
 * and sets written once that call has returned without an exception; this flag is the answer the
 * caller gets. The choosers have to be filled before an id is selected, because the selection
 * searches their item data.
 */
#include "frontoffice/touch/virtualkeyboardkey.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMetaType>
#include <QVariant>

#include <exception>

Tvirtual_keyboard_key_insupd_frm::Tvirtual_keyboard_key_insupd_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("virtual_keyboard_key_insupd_frm"));
    setWindowTitle(GetLangText(1526007, QStringLiteral("Billentyű adatai")));
    auto *panel = new QWidget(this);
    auto *form = new QFormLayout(panel);
    const auto edit = [&](const char *name, int labelId, const char *label) {
        auto *e = new QLineEdit(panel);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(40);
        form->addRow(GetLangText(labelId, QString::fromUtf8(label)), e);
        return e;
    };
    const auto chooser = [&](const char *name, int labelId, const char *label) {
        auto *c = new QComboBox(panel);
        c->setObjectName(QLatin1String(name));
        form->addRow(GetLangText(labelId, QString::fromUtf8(label)), c);
        return c;
    };
    e_KEY_CODE = edit("e_KEY_CODE", 1000055, "Kód");
    // The code is shown but can't be edited: the OK handler sends it back together with
    // keyboardId, so the write goes to the key that was opened.
    e_KEY_CODE->setReadOnly(true);
    e_KEYBORD_LABEL = edit("e_KEYBORD_LABEL", 1526008, "Jel");
    e_KEYBORD_LABEL_SHIFT = edit("e_KEYBORD_LABEL_SHIFT", 1526009, "Jel (Shift)");
    e_KEYBORD_LABEL_ALTGR = edit("e_KEYBORD_LABEL_ALTGR", 1526010, "Jel (AltGr)");
    cb_DIACRITIC_ID = chooser("cb_DIACRITIC_ID", 1526011, "Diakritika");
    cb_DIACRITIC_ID_SHIFT = chooser("cb_DIACRITIC_ID_SHIFT", 1526012, "Diakritika (Shift)");
    cb_DIACRITIC_ID_ALTGR = chooser("cb_DIACRITIC_ID_ALTGR", 1526013, "Diakritika (AltGr)");
    // Both button pointers are null until this call has set them, so the object names and the
    // click connection have to come after it.
    qiro::masterdata::LayOutEditDialog(this, panel, btn_ok, btn_cancel);
    btn_ok->setObjectName(QStringLiteral("btn_ok"));
    btn_cancel->setObjectName(QStringLiteral("btn_cancel"));
    connect(btn_ok, &QPushButton::clicked, this, [this] { btn_okClick(); });
}

void Tvirtual_keyboard_key_insupd_frm::LoadDiacritics()
{
    TZRpcClientDBDataset rows;
    rows.LoadJsonResult(qiro::masterdata::RegisterCall(QStringLiteral("VirtualKeyboardInterface.getDiacritics"),
                                                       {QStringLiteral("n")}));
    for (QComboBox *box : {cb_DIACRITIC_ID, cb_DIACRITIC_ID_SHIFT, cb_DIACRITIC_ID_ALTGR}) {
        box->clear();
        // The blank entry has to be first, at index 0 with id 0: SetDiacritic falls back to that
        // index, and the OK handler turns id 0 into a null.
        box->addItem(QString(), 0);
        // The one result set is walked once for each chooser, so First has to rewind it every
        // time; otherwise the second and third box would get just the blank entry.
        for (rows.First(); !rows.Eof(); rows.Next())
            box->addItem(rows.FieldByName(QStringLiteral("DESCRIPTION"))->AsString(),
                         rows.FieldByName(QStringLiteral("ID"))->AsInteger());
    }
}

void Tvirtual_keyboard_key_insupd_frm::SetDiacritic(QComboBox *box, int id)
{
    // findData gives -1 for an id that isn't among the entries, and the blank entry is then
    // selected.
    const int index = box->findData(id);
    box->setCurrentIndex(index >= 0 ? index : 0);
}

void Tvirtual_keyboard_key_insupd_frm::btn_okClick()
{
    // An id of 3 is sent as the integer 3, while 0, the blank entry, is sent as a null that still
    // has the integer type.
    const auto diacritic = [](QComboBox *box) {
        const int id = box->currentData().toInt();
        return id > 0 ? QVariant(id) : QVariant(QMetaType::fromType<int>());
    };
    try {
        qiro::masterdata::RegisterCall(QStringLiteral("VirtualKeyboardInterface.writeKey"),
                                       {keyboardId, e_KEY_CODE->text(), e_KEYBORD_LABEL->text(),
                                        e_KEYBORD_LABEL_SHIFT->text(), e_KEYBORD_LABEL_ALTGR->text(),
                                        diacritic(cb_DIACRITIC_ID), diacritic(cb_DIACRITIC_ID_SHIFT),
                                        diacritic(cb_DIACRITIC_ID_ALTGR)});
    } catch (const std::exception &e) {
        // The typed key stays for another try.
        qiro::masterdata::ShowRegisterError(this, e);
        // Returning without accept keeps the dialog open and leaves written false, so a later
        // Cancel makes EditVirtualKeyboardKey answer false.
        return;
    }
    written = true;
    accept();
}

bool EditVirtualKeyboardKey(int keyboardId, const QString &keyCode, const QString &label, const QString &labelShift,
                            const QString &labelAltGr, int diacriticId, int diacriticIdShift, int diacriticIdAltGr)
{
    Tvirtual_keyboard_key_insupd_frm dialog(QApplication::activeWindow());
    dialog.keyboardId = keyboardId;
    dialog.e_KEY_CODE->setText(keyCode);
    dialog.e_KEYBORD_LABEL->setText(label);
    dialog.e_KEYBORD_LABEL_SHIFT->setText(labelShift);
    dialog.e_KEYBORD_LABEL_ALTGR->setText(labelAltGr);
    dialog.LoadDiacritics();
    dialog.SetDiacritic(dialog.cb_DIACRITIC_ID, diacriticId);
    dialog.SetDiacritic(dialog.cb_DIACRITIC_ID_SHIFT, diacriticIdShift);
    dialog.SetDiacritic(dialog.cb_DIACRITIC_ID_ALTGR, diacriticIdAltGr);
    dialog.exec();
    return dialog.written;
}
