/*
 * Shows the parameters of a desk's cash register in a modal window and can print a short test on
 * the device. ShowFm40Settings sets the register up, lends it to the window and frees it after the
 * window is gone. The constructor builds the controls, reads the VAT rates and copies the
 * installed printers into three lists that share one index. Each show event refills the printer
 * choice from those lists, and a change of its text looks up the driver and port. No value edited
 * here is written back to the device.
 */
#include "finance/desks/fm40settings.h"

#include "base/langtext.h"
#include "controls/znumedit.h"
#include "documents/output/printerbackend.h"
#include "finance/desks/deskgrid.h"
#include "invoicing/cashreg/cashregister.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

namespace {

// The texts are UTF-8 literals with Hungarian accents, so they are converted explicitly before
// they go along with the id.
QString fmText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Counted in QString units for each line of the header and footer, not for the whole text.
constexpr int FmLineLength = 110;

// A field with its caption before it, in the grid's row from the column on.
void fmPlace(QGridLayout *grid, int row, int column, QWidget *field, int id, const char *caption, int span = 1)
{
    // One caption and field pair takes 1 + span columns. With column 0 and span 3 the caption is
    // in column 0 and the field in columns 1 to 3; a pair starting at column 2 has its field in
    // column 3.
    grid->addWidget(DeskLabel(fmText(id, caption), field), row, column);
    grid->addWidget(field, row, column + 1, 1, span);
}

// Keeps every line of a printed text within the device's line length.
void fmLimitLines(QPlainTextEdit *memo)
{
    // Without wrapping, a line on the screen is a line of the text, so the user sees the breaks
    // that the limit counts by.
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo] {
        const QStringList lines = memo->toPlainText().split(u'\n');
        bool cut = false;
        QStringList kept;
        for (const QString &line : lines) {
            cut = cut || line.size() > FmLineLength;
            kept << line.left(FmLineLength);
        }
        // Stops the recursion: setPlainText below raises textChanged again, and that second pass
        // finds every line short enough and ends here. It also leaves the text and cursor alone
        // while nothing is too long.
        if (!cut)
            return;
        // Replacing the text resets the cursor, so its position is taken first and put back within
        // the new length. A single line of 130 characters with the cursor at its end is cut to
        // 110, and the cursor goes from 130 to 110.
        const int position = memo->textCursor().position();
        memo->setPlainText(kept.join(u'\n'));
        QTextCursor c = memo->textCursor();
        c.setPosition(qMin(position, int(memo->toPlainText().size())));
        memo->setTextCursor(c);
    });
}

} // namespace

// The device is borrowed, may be null, and must outlive the window.
Tfm40_settings_frm::Tfm40_settings_frm(Tcash_machine_FM40 *aDevice, QWidget *owner) : TZForm(owner), device(aDevice)
{
    setObjectName(QStringLiteral("fm40_settings_frm"));
    setWindowTitle(fmText(2002149, "FM40 pénztárgép paraméterek"));
    // Fields are read-only unless the caller passes false. The window is only their first parent:
    // adding them to a group box's grid moves them into that box.
    const auto edit = [this](const char *name, bool readOnly = true) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(readOnly);
        return e;
    };
    const auto number = [this](const char *name, int decimals, const char *format) {
        auto *n = new TZCurrencyEdit(this);
        n->setObjectName(QLatin1String(name));
        n->SetDecimalPlaces(decimals);
        n->SetDisplayFormat(QLatin1String(format));
        return n;
    };
    const auto tick = [this](const char *name, int id, const char *text) {
        auto *c = new QCheckBox(fmText(id, text), this);
        c->setObjectName(QLatin1String(name));
        c->setEnabled(false);
        return c;
    };
    auto *device_box = new QGroupBox(this);
    auto *dl = new QGridLayout(device_box);
    // Each entry refers to the member pointer itself, so the loop below can create the control and
    // store it in the member even though the table is const. A new read-only device field needs
    // its member and one entry here.
    const struct
    {
        QLineEdit *&field;
        const char *name;
        int id;
        const char *caption;
    } deviceFields[] = {
        {e_tax_number, "e_tax_number", 2002171, "Penztár adó száma"},
        {e_fm_serial, "e_fm_serial", 2002169, "FM széria száma"},
        {e_demo_dir, "e_demo_dir", 2002150, "Demo directory"},
        {e_disk, "e_disk", 2002151, "FM40 Disk"},
        {e_sale_code, "e_sale_code", 2002153, "Értékesítés lehetőség kód"},
        {e_error_code, "e_error_code", 2002163, "Hiba kódja"},
        {e_error_text, "e_error_text", 2002164, "Hiba léírása"},
        {e_check_days, "e_check_days", 2002165, "A utolsó profilaktikus ellenőrzéstöl eltelt nap"},
        {e_free_memory, "e_free_memory", 2002180, "Szabad memória"},
        {e_capacity, "e_capacity", 2002181, "Maximális kapacitás"},
        {e_records, "e_records", 2002182, "FM rekodok száma"},
        {e_lpt_state, "e_lpt_state", 2002187, "LPT port álapota"},
        {e_gdi_font, "e_gdi_font", 2002176, "GDI Font"},
        {e_gdi_font_size, "e_gdi_font_size", 2002177, "GDI Font size"},
        {e_dll_reference, "e_dll_reference", 2002189, "Referenció szám a DLL kompiláláskor"},
        {e_dll_revision, "e_dll_revision", 2002168, "FM40 DLL revízió száma"},
        {e_dll_version, "e_dll_version", 2002167, "FM40 DLL verzió száma"},
        {e_dll_derivative, "e_dll_derivative", 2002166, "FM40 DLL derivát száma"},
    };
    int row = 0;
    for (const auto &f : deviceFields) {
        f.field = edit(f.name);
        fmPlace(dl, row++, 0, f.field, f.id, f.caption);
    }
    cb_continuous = tick("cb_continuous", 2002188, "Folyamatos nyomtatás");
    cb_demo = tick("cb_demo", 2002152, "Demo üzemmód");
    cb_vat_payer = tick("cb_vat_payer", 2002172, "ÁFA viszigényelő");
    // The row counter runs on from the fields: 18 entries fill rows 0 to 17, so the ticks stand in
    // rows 18 to 20, each across the caption and field columns.
    for (QCheckBox *c : {cb_continuous, cb_demo, cb_vat_payer})
        dl->addWidget(c, row++, 0, 1, 2);

    auto *active = new QGroupBox(fmText(2002170, "Aktív nyomda"), this);
    auto *al = new QGridLayout(active);
    e_active_name = edit("e_active_name");
    e_active_driver = edit("e_active_driver");
    e_active_port = edit("e_active_port");
    fmPlace(al, 0, 0, e_active_name, 2002192, "Megnevezés");
    fmPlace(al, 1, 0, e_active_driver, 2002193, "Driver");
    fmPlace(al, 2, 0, e_active_port, 2002194, "Port");

    auto *printed = new QGroupBox(this);
    auto *pl = new QGridLayout(printed);
    m_header = new QPlainTextEdit(this);
    m_header->setObjectName(QStringLiteral("m_header"));
    m_footer = new QPlainTextEdit(this);
    m_footer->setObjectName(QStringLiteral("m_footer"));
    for (QPlainTextEdit *m : {m_header, m_footer}) {
        fmLimitLines(m);
        m->setFixedHeight(64);
    }
    // Connected for the footer alone; showEvent sets the mark back to false.
    connect(m_footer, &QPlainTextEdit::textChanged, this, [this] { changed = true; });
    ne_vat_a = number("ne_vat_a", 0, ",0;-,0");
    ne_vat_b = number("ne_vat_b", 0, ",0;-,0");
    ne_vat_c = number("ne_vat_c", 0, ",0;-,0");
    e_base_currency = edit("e_base_currency", false);
    e_alt_currency = edit("e_alt_currency", false);
    ne_alt_rate = number("ne_alt_rate", 4, ",0.0000;-,0.0000");
    ne_min_value = number("ne_min_value", 2, ",0.00;-,0.00");
    fmPlace(pl, 0, 0, m_header, 2002178, "Fejléc", 3);
    fmPlace(pl, 1, 0, m_footer, 2002179, "Lábléc", 3);
    fmPlace(pl, 2, 0, ne_vat_a, 2002173, "ÁFA kód A");
    fmPlace(pl, 3, 0, ne_vat_b, 2002174, "ÁFA kód B");
    fmPlace(pl, 4, 0, ne_vat_c, 2002175, "ÁFA kód C");
    fmPlace(pl, 2, 2, e_base_currency, 2002183, "Alap deviza neve");
    fmPlace(pl, 3, 2, e_alt_currency, 2002184, "Alternatív deviza neve");
    fmPlace(pl, 4, 2, ne_alt_rate, 2002185, "Alternatív deviza árfolyama");
    fmPlace(pl, 5, 2, ne_min_value, 2002186, "Legkiseb érték");

    auto *printers = new QGroupBox(this);
    auto *prl = new QGridLayout(printers);
    cb_printers = new QComboBox(this);
    cb_printers->setObjectName(QStringLiteral("cb_printers"));
    // Any text can be typed, so PrintersChanged must also cope with names that are not in the
    // list.
    cb_printers->setEditable(true);
    e_printer_driver = edit("e_printer_driver", false);
    e_printer_port = edit("e_printer_port", false);
    b_printer_save = new QPushButton(fmText(-10002, "&Mentés"), this);
    b_printer_save->setObjectName(QStringLiteral("b_printer_save"));
    fmPlace(prl, 0, 0, cb_printers, 2002191, "Nyomdák", 3);
    fmPlace(prl, 1, 0, e_printer_driver, 2002193, "Driver");
    fmPlace(prl, 1, 2, e_printer_port, 2002194, "Port");
    prl->addWidget(b_printer_save, 2, 3);
    connect(cb_printers, &QComboBox::currentTextChanged, this, &Tfm40_settings_frm::PrintersChanged);

    b_test = new QPushButton(fmText(2002190, "FM Test"), this);
    b_test->setObjectName(QStringLiteral("b_test"));
    b_save = new QPushButton(fmText(-10002, "&Mentés"), this);
    b_save->setObjectName(QStringLiteral("b_save"));
    b_exit = new QPushButton(fmText(-10003, "&Kilépés"), this);
    b_exit->setObjectName(QStringLiteral("b_exit"));
    connect(b_test, &QPushButton::clicked, this, &Tfm40_settings_frm::b_testClick);
    connect(b_exit, &QPushButton::clicked, this, &QDialog::reject);
    // The driver has no operation that writes the printed settings or a printer's driver
    // and port to the device: the two save buttons stay off, saying why.
    const QString notAvailable = fmText(9630001, "Ezen a platformon nem elérhető");
    for (QPushButton *b : {b_save, b_printer_save}) {
        b->setEnabled(false);
        b->setToolTip(notAvailable);
    }

    auto *left = new QVBoxLayout;
    left->addWidget(device_box);
    left->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(printed);
    right->addWidget(printers);
    right->addWidget(active);
    right->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_test);
    buttons->addStretch();
    buttons->addWidget(b_save);
    buttons->addWidget(b_exit);
    right->addLayout(buttons);
    auto *main = new QHBoxLayout(this);
    main->addLayout(left, 1);
    main->addLayout(right, 1);
    resize(1180, 700);

    // What the driver reports: the VAT rates of its letters. The device library's version
    // fields have no source here.
    if (device) {
        ne_vat_a->SetValue(device->VatRate(u'A'));
        ne_vat_b->SetValue(device->VatRate(u'B'));
        ne_vat_c->SetValue(device->VatRate(u'C'));
    }
    // These fields exist with or without a device, so they are filled outside the check above,
    // with the same text as the buttons' tooltip.
    for (QLineEdit *e : {e_dll_reference, e_dll_revision, e_dll_version, e_dll_derivative})
        e->setText(notAvailable);
    TPrinterBackend &backend = TPrinterBackend::Current();
    for (const QString &name : backend.Printers()) {
        const TPrinterDetails details = backend.Details(name);
        // The three lists grow together, one entry a printer, because PrintersChanged uses the
        // index of the name for the driver and the port. Skipping or sorting just one of them
        // would show another printer's data.
        printerNames << name;
        printerDrivers << details.driver;
        printerPorts << details.port;
    }
}

void Tfm40_settings_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    {
        // Clearing and filling the combo changes its text, since the first item added to an empty
        // combo becomes current. The blocker keeps PrintersChanged from running on these passing
        // states.
        const QSignalBlocker block(cb_printers);
        cb_printers->clear();
        cb_printers->addItems(printerNames);
        // Drops that automatic choice, so the window opens with no printer chosen and an empty
        // text.
        cb_printers->setCurrentIndex(-1);
        cb_printers->setEditText(QString());
    }
    // With the signals blocked PrintersChanged has not emptied these two, so it is done by hand.
    e_printer_driver->clear();
    e_printer_port->clear();
    changed = false;
}

void Tfm40_settings_frm::PrintersChanged(const QString &text)
{
    // Needs the exact name, letter case included. While "Lab" is typed towards "Label", indexOf
    // gives -1 and both fields are emptied; at the full name its driver and port appear. If a name
    // is listed twice, the first entry counts.
    const qsizetype i = printerNames.indexOf(text);
    e_printer_driver->setText(i < 0 ? QString() : printerDrivers.value(i));
    e_printer_port->setText(i < 0 ? QString() : printerPorts.value(i));
}

void Tfm40_settings_frm::b_testClick()
{
    // The driver shows its own message when the device does not take the print.
    if (!device || !device->BeginCommand())
        return;
    device->PrintTextLine(QStringLiteral("FM Test"));
    device->PrintTextLine(device->CashDeskName());
    device->ExecuteCommands(false);
    device->EndCommand();
}

void ShowFm40Settings(int cashDeskId)
{
    // When the register cannot be set up, no window opens and FreeCashRegister is not called.
    if (!InitCashRegister(cashDeskId))
        return;
    {
        // The inner block destroys the window before the register is freed; without it the window
        // would still hold a pointer to a freed device.
        Tfm40_settings_frm w(CashRegister(), QApplication::activeWindow());
        w.exec();
    }
    FreeCashRegister();
}
