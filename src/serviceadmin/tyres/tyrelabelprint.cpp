/*
 * Prints the storage labels of one tyre voucher through a dialog that sets up the label sheet. The
 * voucher's rows are copied into mem_data; on printing, the located row becomes label records in
 * mem_print, and buildReport turns a copy of those into a band report for the printer dialog.
 * LoadSource and LoadSettings have to run before the dialog is shown. The sheet's numbers live in
 * the edits, and kSheetFields ties each edit to its profile key and its TLabelSheet member. The
 * settings are stored when the dialog closes.
 */
#include "serviceadmin/tyres/tyrelabelprint.h"

#include "base/datetext.h"
#include "base/langtext.h"
#include "controls/znumedit.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "documents/output/workerbarcodes.h"
#include "documents/print/bizformmodul.h"
#include "documents/report/bandreport.h"
#include "documents/report/reportunits.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMarginsF>
#include <QPushButton>
#include <QSizeF>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

using namespace qiro::serviceadmin;
using qiro::report::MmToUnits;
using qiro::report::TBand;
using qiro::report::TBandElement;
using qiro::report::TZBandReport;

namespace {

// The profile section of all the settings here. Under another name the stored ones would no longer
// be found.
const QString kSection = QStringLiteral("STICKER");

// The label record's columns, all text.
const char *const kPrintFields[] = {"VOUCHER_NO",    "POSITION",  "LOCATION",     "STATE",
                                    "LIC_PLATE_NUM", "PAYERNAME", "VOUCHER_DATE", "BARCODE"};
// Indexed by wheel number in currentSource, so the order has to follow the wheel constants. The
// position texts in btn_printClick are listed in the same order: FL, FR, RL, RR.
const char *const kDepthFields[WheelCount] = {"TIRE_STATE_FL", "TIRE_STATE_FR", "TIRE_STATE_RL", "TIRE_STATE_RR"};

QString tlText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Millimetres with one decimal at most (the label size shows it always), counts whole.
TZCustomNumEdit *tlNumber(QWidget *owner, const char *name, double minValue, double maxValue, int decimals,
                          const char *format = "0.#")
{
    auto *e = new TZCustomNumEdit(owner);
    e->setObjectName(QString::fromLatin1(name));
    e->SetMinValue(minValue);
    e->SetMaxValue(maxValue);
    e->SetDecimalPlaces(decimals);
    e->SetDisplayFormat(decimals > 0 ? QString::fromLatin1(format) : QStringLiteral("0"));
    // A margin or spacing of 0 is a real setting, so it is shown as 0 and not as an empty edit.
    e->SetZeroEmpty(false);
    return e;
}

// A stored number is its decimal text; a damaged entry falls back to the first-use value.
double tlStoredNumber(const QString &text, double fallback)
{
    bool ok = false;
    // Accepts a decimal comma as well: "12,5" gives 12.5. Empty text or "abc" fails to convert,
    // and "inf" or "nan" converts but is not finite; all of these give the fallback. The copy is
    // needed because replace changes the string in place.
    const double v = QString(text).replace(u',', u'.').trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : fallback;
}

// Twelve significant digits hide binary rounding, so 0.1 is written as "0.1" and 56 as "56". The
// decimal sign is a point in any locale, which tlStoredNumber reads back.
QString tlNumberText(double v)
{
    return QString::number(v, 'g', 12);
}

// A voucher date as the lists show it: the date alone when it has no time of day.
QString tlDateField(TDataSet *set, const char *name)
{
    const TField *f = set ? set->FindField(QString::fromLatin1(name)) : nullptr;
    if (!f || f->IsNull())
        return QString();
    // A value that is no date is tried as text. The first 19 characters are exactly the length of
    // the pattern, so fractions of a second behind it are cut off. Text that still does not parse
    // is returned as it stands.
    QDateTime t = f->Value().toDateTime();
    if (!t.isValid())
        t = QDateTime::fromString(f->AsString().trimmed().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!t.isValid())
        return f->AsString().trimmed();
    return t.time() == QTime(0, 0) ? qiro::ShortDateText(t.date()) : qiro::ShortDateTimeText(t);
}

// A missing dataset, a missing column and a null value all give an empty string, so callers may
// pass a null set.
QString tlField(TDataSet *set, const char *name)
{
    const TField *f = set ? set->FindField(QString::fromLatin1(name)) : nullptr;
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// Rounds to the nearest unit, where a plain cast would always cut down and shrink the sizes.
int tlUnits(double mm)
{
    return int(std::lround(MmToUnits(mm)));
}

QRect tlRect(double left, double top, double width, double height)
{
    return QRect(tlUnits(left), tlUnits(top), tlUnits(width), tlUnits(height));
}

// The sheet's edits, their profile keys and their settings.
struct TSheetField
{
    // The member pointers let one loop reach both the edit and the setting of each row. Columns
    // and rows are doubles in TLabelSheet like the lengths, so a single pointer type fits them
    // all.
    const char *key;
    TZCustomNumEdit *Tfrm_gumitarolas_print_label::*edit;
    double TLabelSheet::*value;
};
using W = Tfrm_gumitarolas_print_label;
// One row here covers reading, setting, storing, locking and the recalculation on leaving an edit.
// The keys are the names in the stored profile; a renamed key falls back to its first-use value.
const TSheetField kSheetFields[] = {
    {"paper_length", &W::ce_length, &TLabelSheet::paperLength},
    {"paper_width", &W::ce_width, &TLabelSheet::paperWidth},
    {"margin_left", &W::ce_margin_left, &TLabelSheet::marginLeft},
    {"margin_top", &W::ce_margin_top, &TLabelSheet::marginTop},
    {"margin_right", &W::ce_margin_right, &TLabelSheet::marginRight},
    {"margin_bottom", &W::ce_margin_bottom, &TLabelSheet::marginBottom},
    {"columns", &W::ce_columns, &TLabelSheet::columns},
    {"column_space", &W::ce_column_space, &TLabelSheet::columnSpace},
    {"rows", &W::ce_rows, &TLabelSheet::rows},
    {"row_space", &W::ce_row_space, &TLabelSheet::rowSpace},
};

} // namespace

// Builds the controls, the memory tables, the logo and the printer list. The edits must exist
// before the loop over kSheetFields connects them. The sheet's numbers are still unset at the end;
// LoadSettings fills them in.
Tfrm_gumitarolas_print_label::Tfrm_gumitarolas_print_label(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("frm_gumitarolas_print_label"));
    setWindowTitle(tlText(1014072, "Label sticks printing"));

    cbox_label_size = new QComboBox(this);
    cbox_label_size->setObjectName(QStringLiteral("cbox_label_size"));
    for (const TLabelPreset &p : LabelPresets())
        cbox_label_size->addItem(p.caption);
    chk_print_logo = new QCheckBox(tlText(0, "Tisknout logo"), this);
    chk_print_logo->setObjectName(QStringLiteral("chk_print_logo"));
    cb_printers = new QComboBox(this);
    cb_printers->setObjectName(QStringLiteral("cb_printers"));
    // Lets eventFilter see the Delete key, which clears the printer choice.
    cb_printers->installEventFilter(this);

    ce_length = tlNumber(this, "ce_length", 0, 10000, 1);
    ce_width = tlNumber(this, "ce_width", 0, 10000, 1);
    ce_margin_left = tlNumber(this, "ce_margin_left", 0, 10000, 1);
    ce_margin_top = tlNumber(this, "ce_margin_top", 0, 10000, 1);
    ce_margin_right = tlNumber(this, "ce_margin_right", 0, 10000, 1);
    ce_margin_bottom = tlNumber(this, "ce_margin_bottom", 0, 10000, 1);
    // A sheet has at least one column and one row, so these two start at 1 while the lengths may
    // be 0.
    ce_columns = tlNumber(this, "ce_columns", 1, 100, 0);
    ce_column_space = tlNumber(this, "ce_column_space", 0, 10000, 1);
    ce_rows = tlNumber(this, "ce_rows", 1, 100, 0);
    ce_row_space = tlNumber(this, "ce_row_space", 0, 10000, 1);
    // The label size is a result, not an input: setLabel_size computes it from the sheet, and both
    // edits are read-only.
    ce_width_label = tlNumber(this, "ce_width_label", 0, 0, 1, "0.0");
    ce_height_label = tlNumber(this, "ce_height_label", 0, 0, 1, "0.0");
    ce_width_label->setReadOnly(true);
    ce_height_label->setReadOnly(true);
    // Not part of kSheetFields, so the start position is neither stored nor restored; it belongs
    // to the sheet in the printer at the moment.
    ce_start_from = tlNumber(this, "ce_start_from", 0, 1000, 0);
    chk_save_options = new QCheckBox(tlText(0, "Save options"), this);
    chk_save_options->setObjectName(QStringLiteral("chk_save_options"));
    // Governs the printer choice only; the sheet's settings are stored whether it is checked or
    // not.
    chk_save_options->setChecked(true);

    btn_print = new QPushButton(tlText(0, "Nyomtat"), this);
    btn_print->setObjectName(QStringLiteral("btn_print"));
    btn_print->setDefault(true);
    btn_cancel = new QPushButton(tlText(1000149, "&Mégsem"), this);
    btn_cancel->setObjectName(QStringLiteral("btn_cancel"));

    auto *grid = new QGridLayout;
    int row = 0;
    // The buddy makes a caption's shortcut letter, as in "Ny&omtató:", move the focus to the
    // control beside it.
    const auto caption = [this](const char *text, QWidget *buddy) {
        auto *l = new QLabel(tlText(0, text), this);
        l->setBuddy(buddy);
        return l;
    };
    grid->addWidget(caption("Label stick type", cbox_label_size), row, 0);
    grid->addWidget(cbox_label_size, row++, 1, 1, 3);
    grid->addWidget(caption("Ny&omtató:", cb_printers), row, 0);
    grid->addWidget(cb_printers, row++, 1, 1, 3);
    // Two edits a line: a caption before each, or an "x" between a size's two edits.
    const struct
    {
        const char *leftCaption;
        TZCustomNumEdit *left;
        const char *rightCaption;
        TZCustomNumEdit *right;
    } lines[] = {
        {"Paper size", ce_length, nullptr, ce_width},
        {"Left marg.", ce_margin_left, "Right marg.", ce_margin_right},
        {"Top marg.", ce_margin_top, "Bottom marg.", ce_margin_bottom},
        {"Columns", ce_columns, "Column space", ce_column_space},
        {"Rows", ce_rows, "Row space", ce_row_space},
        {"Label size", ce_width_label, nullptr, ce_height_label},
    };
    // The row number moves on only with the last widget of a line, so both edits and their
    // captions share one grid row.
    for (const auto &l : lines) {
        grid->addWidget(caption(l.leftCaption, l.left), row, 0);
        grid->addWidget(l.left, row, 1);
        grid->addWidget(l.rightCaption ? caption(l.rightCaption, l.right) : new QLabel(QStringLiteral("x"), this), row,
                        2);
        grid->addWidget(l.right, row++, 3);
    }
    grid->addWidget(caption("Start from", ce_start_from), row, 0);
    grid->addWidget(ce_start_from, row++, 1);
    grid->addWidget(chk_print_logo, row, 0, 1, 2);
    grid->addWidget(chk_save_options, row++, 2, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btn_print);
    buttons->addWidget(btn_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // The signal activated comes from a choice by the user only. Setting the index in LoadSettings
    // therefore does not apply the preset over the stored numbers.
    connect(cbox_label_size, &QComboBox::activated, this, [this](int index) { ApplyLabelPreset(index); });
    for (const TSheetField &f : kSheetFields)
        connect(this->*f.edit, &TZCustomNumEdit::OnExit, this, [this] { setLabel_size(); });
    connect(btn_print, &QPushButton::clicked, this, [this] { btn_printClick(); });
    connect(btn_cancel, &QPushButton::clicked, this, [this] { reject(); });

    mem_data = std::make_unique<TZMemTable>();
    mem_print = std::make_unique<TZMemTable>();
    // The order of these columns is the order in which btn_printClick appends its values, so the
    // two have to be changed together.
    for (const char *name : kPrintFields)
        mem_print->FieldDefs().Add(QString::fromLatin1(name), ftString, 200);
    mem_print->Open();

    // The logo of the prints, fitted into its box on the label.
    logoBox = tlRect(0, 0, 15.0, 9.4);
    // Without the data module or the form module the logo stays a null image, and buildReport then
    // prints the labels without it.
    if (Tdata_mod *dm = Tdata_mod::Instance(); dm && EnsureBizFormModul())
        logo = LoadQRImageFitted(dm->GetSysParamStr(QStringLiteral("inv_logo")), logoBox, false);

    // The printers the print dialog offers, the default one chosen.
    {
        TPrinterBackend &printers = TPrinterBackend::Current();
        cb_printers->addItems(printers.Printers());
        // The first choice for users without a stored printer; LoadSettings may replace it.
        cb_printers->setCurrentIndex(printers.DefaultPrinter());
    }
    FinishCreate();
}

Tfrm_gumitarolas_print_label::~Tfrm_gumitarolas_print_label() = default;

// Copies the caller's rows into mem_data and moves to the voucher's row. The caller's dataset is
// not needed afterwards. With a null or closed source m_found stays false, and currentSource then
// gives empty fields.
void Tfrm_gumitarolas_print_label::LoadSource(TDataSet *source, int voucherId)
{
    mem_data->Close();
    m_found = false;
    if (source && source->Active()) {
        mem_data->CopyFromDataSet(source);
        if (!mem_data->Active())
            mem_data->Open();
        // Without the voucher's row no other voucher's labels are printed.
        m_found = mem_data->Locate(QStringLiteral("VOUCHER_ID"), voucherId, 0);
    }
}

// The sheet as the edits show it now. The edits are the only place where the current numbers are
// kept.
TLabelSheet Tfrm_gumitarolas_print_label::Sheet() const
{
    TLabelSheet s;
    for (const TSheetField &f : kSheetFields)
        s.*f.value = (this->*f.edit)->Value();
    return s;
}

// Fills the edits but not the label size derived from them, so both callers follow it with
// setLabel_size.
void Tfrm_gumitarolas_print_label::SetSheet(const TLabelSheet &s)
{
    for (const TSheetField &f : kSheetFields)
        (this->*f.edit)->SetValue(s.*f.value);
}

// Restores the dialog from the user's profile. Each value has a first-use default, which also
// applies when there is no data module or an entry is damaged.
void Tfrm_gumitarolas_print_label::LoadSettings()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const auto read = [dm](const char *key, const QString &fallback) {
        return dm ? dm->ProfileReadString(kSection, QString::fromLatin1(key), fallback) : fallback;
    };
    // The default is given twice: as text for a missing entry, and as a number for an entry that
    // does not parse.
    const auto number = [&read](const char *key, double fallback) {
        return tlStoredNumber(read(key, tlNumberText(fallback)), fallback);
    };
    // An untouched TLabelSheet, whose initial members are the first-use numbers.
    const TLabelSheet first;
    const QString preset = read("sticker", QStringLiteral("Format 125x154mm - 56x26mm, 10 pcs"));
    chk_print_logo->setChecked(read("ownlogo", QStringLiteral("1")) == QLatin1String("1"));
    // Without an entry the result is -1, and the system's default printer from the constructor
    // stays chosen. The entry is a position in the list, so it is checked against the present one:
    // a stored 4 is ignored when only three printers are left.
    const int printer = int(number("printerindex", -1));
    if (printer >= 0 && printer < cb_printers->count())
        cb_printers->setCurrentIndex(printer);
    TLabelSheet s;
    for (const TSheetField &f : kSheetFields)
        s.*f.value = number(f.key, first.*f.value);
    SetSheet(s);
    // The stored numbers stay even when a preset matches: an editable preset may have
    // been changed by hand before it was stored. The preset only locks the edits.
    const int index = FindLabelPreset(preset);
    // A negative index, when the stored caption matches no preset, leaves the box empty. The edits
    // are then unlocked and the stored numbers can be changed freely.
    cbox_label_size->setCurrentIndex(index);
    lockSheet(index >= 0 && LabelPresets().at(index).locked);
    setLabel_size();
}

// Stores the position in the list, not the name. A choice cleared with Delete is stored as -1,
// which LoadSettings treats like no entry at all.
void Tfrm_gumitarolas_print_label::SavePrinterIndex()
{
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->ProfileWriteString(kSection, QStringLiteral("printerindex"), QString::number(cb_printers->currentIndex()));
}

// Stores the sheet, the preset and the logo choice; the printer is stored separately by
// SavePrinterIndex. Does nothing without a data module.
void Tfrm_gumitarolas_print_label::SaveSettings()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    const auto write = [dm](const char *key, const QString &value) {
        dm->ProfileWriteString(kSection, QString::fromLatin1(key), value);
    };
    const TLabelSheet s = Sheet();
    // The caption is stored, not the index, so a stored choice is still found when presets are
    // added or reordered.
    write("sticker", cbox_label_size->currentText());
    write("ownlogo", chk_print_logo->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    for (const TSheetField &f : kSheetFields)
        write(f.key, tlNumberText(s.*f.value));
}

// Enables or disables the sheet's edits as a group. The label size follows only for the look, as
// it is read-only in either case. The start position stays usable with a locked preset.
void Tfrm_gumitarolas_print_label::lockSheet(bool locked)
{
    for (const TSheetField &f : kSheetFields)
        (this->*f.edit)->setEnabled(!locked);
    ce_width_label->setEnabled(!locked);
    ce_height_label->setEnabled(!locked);
}

// Takes over the preset chosen by the user, replacing any numbers typed in before. An index
// outside the list, such as -1 for no choice, changes nothing.
void Tfrm_gumitarolas_print_label::ApplyLabelPreset(int index)
{
    if (index < 0 || index >= LabelPresets().size())
        return;
    const TLabelPreset &p = LabelPresets().at(index);
    SetSheet(p.sheet);
    lockSheet(p.locked);
    setLabel_size();
}

// Recomputes the shown label size from the edits. It has to run after each change of the sheet: on
// leaving an edit, after a preset, after loading and before printing.
void Tfrm_gumitarolas_print_label::setLabel_size()
{
    const TLabelSize size = LabelSize(Sheet());
    ce_width_label->SetValue(size.width);
    ce_height_label->SetValue(size.height);
}

TTyreLabelSource Tfrm_gumitarolas_print_label::currentSource() const
{
    TTyreLabelSource s;
    // Without the voucher's row the pointer is null and each field below becomes empty, so the
    // data of another voucher cannot slip in.
    TDataSet *row = m_found && mem_data->Active() ? mem_data.get() : nullptr;
    s.voucherNo = tlField(row, "VOUCHER_NO");
    s.location = tlField(row, "LOCATION");
    s.plate = tlField(row, "LIC_PLATE_NUM");
    s.payer = tlField(row, "PAYERNAME");
    s.voucherDate = tlDateField(row, "VOUCHER_DATE");
    // Needs the wheel constants to run without gaps from WheelFL up to WheelCount.
    for (int w = WheelFL; w < WheelCount; ++w)
        s.depths[w] = tlField(row, kDepthFields[w]);
    return s;
}

// Builds the report from the sheet, the logo choice and the records in mem_print. Its callbacks
// run later, while the report is previewed or printed, so they work on copies and shared counters
// and never touch the form or mem_print.
std::unique_ptr<TZBandReport> Tfrm_gumitarolas_print_label::buildReport()
{
    const TLabelSheet s = Sheet();
    const TLabelSize size = LabelSize(s);
    auto report = std::make_unique<TZBandReport>();
    // The width comes first, although the dialog shows the length first.
    report->PageSizeMm = QSizeF(s.paperWidth, s.paperLength);
    report->MarginsMm = QMarginsF(s.marginLeft, s.marginTop, s.marginRight, s.marginBottom);
    report->Columns = SheetCount(s.columns);
    report->ColumnSpaceMm = s.columnSpace;
    report->PrintIfEmpty = true;

    // The records as they are now; a later print builds its own report.
    auto labels = std::make_shared<QList<TTyreLabel>>();
    const auto value = [this](int position, const char *name) {
        return mem_print->ValueAt(position, mem_print->FindField(QString::fromLatin1(name))).toString();
    };
    for (int i = 0; i < mem_print->RecordCount(); ++i)
        labels->append({value(i, "VOUCHER_NO"), value(i, "POSITION"), value(i, "LOCATION"), value(i, "STATE"),
                        value(i, "LIC_PLATE_NUM"), value(i, "PAYERNAME"), value(i, "VOUCHER_DATE"),
                        value(i, "BARCODE")});
    const bool withLogo = chk_print_logo->isChecked() && !logo.isNull();
    const QImage picture = logo;
    const QRect pictureBox = logoBox;
    // Shared, because BeforePrint and NeedData are separate closures that must see the same
    // counter; captured by value, each would have its own.
    auto count = std::make_shared<int>(0);
    // Tenths of a millimetre from the column's top, so that the rounding to units does
    // not add up down the column.
    auto columnTenths = std::make_shared<int>(0);
    // A report can run more than once, say for a preview and then for the print. The reset makes
    // each run start with the first label at the top of a column.
    report->BeforePrint = [count, columnTenths] {
        *count = 0;
        *columnTenths = 0;
    };
    const double rows = s.rows, rowSpace = s.rowSpace, labelHeight = size.height, labelWidth = size.width;
    report->NeedData = [=](TBand &band) {
        if (*count >= labels->size())
            return false;
        // The counter moves on before the height is asked for, so LabelBandHeight gets the label's
        // number counted from 1.
        const TTyreLabel &l = labels->at((*count)++);
        const int tenths = LabelBandHeight(*count, rows, labelHeight, rowSpace);
        // The band's height is the difference of two rounded positions, so neighbouring bands meet
        // without gaps. With bands of 254 tenths the edges lie at 0, 25.4, 50.8 and 76.2 mm, each
        // rounded once from the column's top.
        const int top = tlUnits(*columnTenths / 10.0);
        *columnTenths += tenths;
        band.height = tlUnits(*columnTenths / 10.0) - top;
        // The column is full and the next label starts at the top again. With 5 rows this happens
        // after labels 5, 10, 15 and so on.
        if (*count % SheetCount(rows) == 0)
            *columnTenths = 0;
        // A blank label keeps its full band height but prints nothing, so the labels after it land
        // in their proper places on the sheet.
        if (l.Blank())
            return true;
        if (withLogo) {
            TBandElement e;
            e.kind = TBandElement::Picture;
            e.rect = pictureBox;
            e.picture = picture;
            band.elements << e;
        }
        // Right-aligned fields grow to the left up to the field before them on their line,
        // as a field sized to its text does.
        const QImage bars = Code39Image(l.barcode, 40);
        // When no barcode image comes back, the label is printed without one and the other fields
        // keep their places.
        if (!bars.isNull()) {
            TBandElement e;
            e.kind = TBandElement::Picture;
            e.rect = tlRect(33.6, 0.5, 22.5, 6.4);
            e.picture = bars;
            band.elements << e;
        }
        const auto right = [](double from, double left, double top, double width, double height,
                              const QString &text, int points, bool bold) {
            // The right edge stays at left + width while the box opens to the left as far as from.
            // For the payer: 40.5 + 15.5 gives the edge 56.0, and the box is 56.0 - 17.7 = 38.3 mm
            // wide. On a label 40 mm wide the cut below leaves 17.7 to 40, so the text then ends
            // at the label's edge.
            return qiro::report::TextElement(tlRect(from, top, left + width - from, height), text, points, bold, 1);
        };
        band.elements << right(13.4, 13.4, 7.6, 42.7, 6.0, l.plate, 14, true)
                      << qiro::report::TextElement(tlRect(0, 13.6, 17.7, 3.3), l.voucherNo, 6)
                      << right(17.7, 40.5, 13.6, 15.5, 3.3, l.payer, 6, false)
                      << qiro::report::TextElement(tlRect(0, 16.9, 20.3, 3.3), l.voucherDate, 6)
                      << right(20.3, 44.2, 16.9, 11.9, 3.3, l.position, 6, false)
                      << qiro::report::TextElement(tlRect(0, 20.0, 12.7, 3.3), l.location, 6)
                      << right(12.7, 48.5, 20.0, 7.6, 3.3, l.state, 6, false);
        // The label's own width: a narrower label cuts what does not fit.
        for (TBandElement &e : band.elements)
            e.rect = e.rect.intersected(QRect(0, 0, tlUnits(labelWidth), band.height));
        return true;
    };
    return report;
}

// Rebuilds the label records from the voucher's row and the current sheet, makes the report and
// opens the printer dialog. The form stays open, so labels can be printed again with other
// settings.
void Tfrm_gumitarolas_print_label::btn_printClick()
{
    setLabel_size();
    // Without this a second print would repeat the labels of the first.
    mem_print->EmptyTable();
    const QStringList positions{tlText(2002825, "FL"), tlText(2002826, "FR"), tlText(2002827, "RL"),
                                tlText(2002828, "RR")};
    for (const TTyreLabel &l : TyreLabels(currentSource(), ce_start_from->Value(), positions))
        mem_print->AppendRecord(
            {l.voucherNo, l.position, l.location, l.state, l.plate, l.payer, l.voucherDate, l.barcode});
    // The form owns the report, and it lives until the next print replaces it or the form is
    // destroyed. The call below only borrows it.
    QuickRep1 = buildReport();
    int printer = cb_printers->currentIndex();
    int printed = 0, previewed = 0, exported = 0;
    // The dialog starts with the printer chosen here. The three result counters are required by
    // the call but not used afterwards.
    ShowChoosePrinter(this, printer, false, false, true, printed, previewed, exported, QuickRep1.get(), ExportPdf,
                      true, 1, windowTitle(), QString());
    // The choice made in the dialog is carried back to the box. -1 is allowed and means no
    // printer.
    if (printer >= -1 && printer < cb_printers->count())
        cb_printers->setCurrentIndex(printer);
}

// Both buttons' ways out and the window's close button end in done, so this is the one place to
// store the settings. The flag keeps a repeated call from storing them twice.
void Tfrm_gumitarolas_print_label::done(int result)
{
    if (!m_saved) {
        m_saved = true;
        SaveSettings();
    }
    TZForm::done(result);
}

bool Tfrm_gumitarolas_print_label::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cb_printers && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // The list has no empty entry, so Delete is the way to clear the choice. Returning true
        // keeps the key from the box itself.
        cb_printers->setCurrentIndex(-1);
        return true;
    }
    return TZForm::eventFilter(watched, event);
}

// Shows the label dialog for one voucher out of the given dataset and returns when it is closed. A
// voucher number of 0 is ignored. The source may hold other vouchers too, as LoadSource looks up
// the right row.
void PrintTyreStorageLabels(TDataSet *source, int voucherId)
{
    if (voucherId == 0)
        return;
    Tfrm_gumitarolas_print_label w(QApplication::activeWindow());
    w.LoadSource(source, voucherId);
    // Needs the finished form, because it checks the stored printer against the filled list.
    w.LoadSettings();
    w.exec();
    // The sheet is stored on every close; the printer only when asked.
    if (w.chk_save_options->isChecked())
        w.SavePrinterIndex();
}

// Reads the voucher itself and then prints as above. False means that no dialog was shown: no data
// module, a number that is not positive, a failed query or no such voucher. True says only that
// the dialog was shown, not that anything was printed.
bool PrintTyreStorageLabelsOfVoucher(int voucherId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || voucherId <= 0)
        return false;
    TZRpcClientDBQuery q;
    q.SetSession(dm->GetAppSession());
    // The column names have to match those read by currentSource and located by LoadSource. The
    // (+) keeps a voucher without a storemove row, whose location becomes a blank; a missing car
    // or memo row leaves the result empty. The replace cuts the prefix, so " Locator = A12"
    // becomes "A12". The trunc removes the time of day, so tlDateField prints the date alone.
    q.SetSql({QStringLiteral("select v.voucher_id, prefix_str(v.voucher_prefix, v.voucher_year, v.voucher_serial) "
                             "voucher_no,"),
              QStringLiteral(" nvl(replace(s.memo, ' Locator = ', ''), ' ') location, c.lic_plate_num,"),
              QStringLiteral(" (select cu.cus_name from customer cu where cu.cus_id = v.cus_id) payername,"),
              QStringLiteral(" trunc(v.voucher_date) voucher_date, m.tire_state_fl, m.tire_state_fr, m.tire_state_rl,"
                             " m.tire_state_rr"),
              QStringLiteral("from voucher v, storemove_memo m, car c, storemove s"),
              QStringLiteral("where v.voucher_id = :pvoucher_id and m.voucher_id = v.voucher_id and m.item_no = 2"),
              QStringLiteral(" and c.car_id = v.car_id and s.voucher_id (+) = v.voucher_id")});
    qiro::masterdata::SetRegisterParam(q, QStringLiteral("pvoucher_id"), voucherId);
    try {
        q.Open();
    } catch (const std::exception &e) {
        // A failed query ends here with a message, so callers get false and no exception from
        // Open.
        AppMessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
        return false;
    }
    if (q.IsEmpty()) {
        AppMessageDlg(tlText(0, "A gumitárolási bizonylat nem található."), mtWarning, mbOK);
        return false;
    }
    // The query is a local object; this is enough, since the call copies its rows and returns only
    // after the dialog is closed.
    PrintTyreStorageLabels(&q, voucherId);
    return true;
}
