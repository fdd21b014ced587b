/*
 * Runs three modal dialogs for a print layout: the title of a row, the kind and content of a
 * label, and the header of a format. A free function fills each dialog, calls exec and hands the
 * result back after OK. The row and label functions write to the caller's object in memory, which
 * a cancelled dialog leaves unchanged. The header dialog instead makes its server call in its own
 * OK handler and notes the chosen language on the register window. In the label dialog REnev
 * carries the value of text, picture and rich text labels even while it is hidden.
 */
#include "documents/formats/formatdialogs.h"

#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zmessagedlg.h"
#include "documents/formats/formatcalls.h"
#include "documents/formats/formatfiles.h"
#include "documents/formats/formatwidgets.h"
#include "documents/formats/printformatregister.h"
#include "documents/prefixes/prefixrules.h"
#include "documents/print/bizlayout.h"
#include "shell/datamod.h"

#include <algorithm>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The user's language: the language source's current language, counted from 1.
int fdUserLanguage()
{
    return PrefixLanguageId();
}

} // namespace

// --- Row title ------------------------------------------------------------------------

Tbizsorfrm::Tbizsorfrm(const QList<TSorProperty> &rows, QWidget *owner) : TZForm(owner), m_rows(rows)
{
    SetName(QStringLiteral("bizsorfrm"));
    setWindowTitle(QStringLiteral("Sor címe"));
    e_title = new QLineEdit(this);
    e_title->setObjectName(QStringLiteral("e_title"));
    // The limit holds for names set by code as well as for typed ones.
    e_title->setMaxLength(60);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(e_title);
    layout->addLayout(FormatOkCancelRow(this, b_ok, b_cancel, QStringLiteral("&OK")));
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    FinishCreate();
}

// Accepts a title that is neither empty nor already in the row list. Otherwise it shows a message,
// returns the focus to the field and leaves the dialog open, so EditLayoutRowTitle gets an
// accepted result just for a title that passed both checks.
void Tbizsorfrm::b_okClick()
{
    const QString title = e_title->text();
    if (title.isEmpty()) {
        AppMessageDlg(GetLangText(1005420, QStringLiteral("A megnevezés nem lehet üres!")), mtError, mbOK);
        e_title->setFocus();
        return;
    }
    // The comparison is exact, with regard to case and without trimming: next to a row named
    // "Total", the title "Total" is refused while "total" passes.
    for (const TSorProperty &row : m_rows) {
        if (row.name == title) {
            AppMessageDlg(QStringLiteral("Van már ilyen sor a bizonylaton!"), mtError, mbOK);
            e_title->setFocus();
            return;
        }
    }
    accept();
}

// The row takes the new name after OK; on cancel it keeps the old one and the result is false.
// Nothing is sent to the server here.
bool EditLayoutRowTitle(TSorProperty &row, const QList<TSorProperty> &rows)
{
    Tbizsorfrm dialog(rows, QApplication::activeWindow());
    dialog.e_title->setText(row.name);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    row.name = dialog.e_title->text();
    return true;
}

// --- Label ----------------------------------------------------------------------------

Tfrmbcimke::Tfrmbcimke(QChar mode, QWidget *owner) : TZForm(owner), m_mode(mode)
{
    SetName(QStringLiteral("frmbcimke"));
    setWindowTitle(QStringLiteral("Cimke adatok:"));
    auto *kindBox = new QGroupBox(QStringLiteral("&Cimke típusa:"), this);
    rg_kind = new QButtonGroup(this);
    auto *kinds = new QHBoxLayout(kindBox);
    // Adding the button to rg_kind makes the kinds exclusive and brings its clicks to kindChanged
    // through the signal of the group. A further kind therefore needs no connection of its own,
    // but it does need its letter in KindLetter and LoadLabel.
    auto kind = [&](const char *name, const QString &text) {
        auto *rb = new QRadioButton(text, kindBox);
        rb->setObjectName(QLatin1String(name));
        rg_kind->addButton(rb);
        kinds->addWidget(rb);
        return rb;
    };
    rb_text = kind("rb_text", QStringLiteral("Szöveg &cimke"));
    rb_picture = kind("rb_picture", QStringLiteral("&Kép"));
    rb_hline = kind("rb_hline", QStringLiteral("&V.Vonal"));
    rb_vline = kind("rb_vline", QStringLiteral("&F.vonal"));
    rb_rtf = kind("rb_rtf", QStringLiteral("&Reach Text"));
    rb_qr = kind("rb_qr", QStringLiteral("&QR code"));
    rb_text->setChecked(true);
    // For pictures and rich text this field is hidden and mirrors e_name. EditLayoutLabel reads
    // the value from here and not from e_name, so code that changes e_name must update this field
    // too.
    REnev = new QPlainTextEdit(this);
    REnev->setObjectName(QStringLiteral("REnev"));
    p_name = new QWidget(this);
    e_name = new TZComboEdit(p_name);
    e_name->setObjectName(QStringLiteral("e_name"));
    // Qt makes radio buttons with the same parent exclusive among themselves. With p_name as
    // parent, these two form a pair apart from the kind buttons in kindBox.
    rb_byname = new QRadioButton(QStringLiteral("Név"), p_name);
    rb_byname->setObjectName(QStringLiteral("rb_byname"));
    rb_bycode = new QRadioButton(QStringLiteral("Azonosító"), p_name);
    rb_bycode->setObjectName(QStringLiteral("rb_bycode"));
    rb_byname->setChecked(true);
    auto *nameLayout = new QHBoxLayout(p_name);
    nameLayout->setContentsMargins(0, 0, 0, 0);
    nameLayout->addWidget(e_name, 1);
    nameLayout->addWidget(rb_byname);
    nameLayout->addWidget(rb_bycode);
    p_qr = new QWidget(this);
    cmbEncoding = new QComboBox(p_qr);
    cmbEncoding->setObjectName(QStringLiteral("cmbEncoding"));
    // The position in this list is what EditLayoutLabel stores in font.pitch, so reordering the
    // entries would change the meaning of saved labels. The upper bound 5 in LoadLabel has to
    // follow the number of entries.
    cmbEncoding->addItems({QStringLiteral("Auto"), QStringLiteral("Numeric"), QStringLiteral("Alphanumeric"),
                           QStringLiteral("ISO-8859-1"), QStringLiteral("UTF-8 without BOM"),
                           QStringLiteral("UTF-8 with BOM")});
    edtQuietZone = new QSpinBox(p_qr);
    edtQuietZone->setObjectName(QStringLiteral("edtQuietZone"));
    edtQuietZone->setRange(0, 100);
    edtQuietZone->setValue(4);
    qr_type = new QComboBox(p_qr);
    qr_type->setObjectName(QStringLiteral("qr_type"));
    // qrTypeChanged and LoadLabel work with these positions: 1 is the Czech and 2 the Slovak
    // payment code.
    qr_type->addItems({QStringLiteral("other"), QStringLiteral("CZ payment"), QStringLiteral("SK payment")});
    qr_data = new QPlainTextEdit(p_qr);
    qr_data->setObjectName(QStringLiteral("qr_data"));
    auto *qrLayout = new QFormLayout(p_qr);
    qrLayout->addRow(QStringLiteral("Encoding"), cmbEncoding);
    qrLayout->addRow(QStringLiteral("Quiet zone"), edtQuietZone);
    qrLayout->addRow(QStringLiteral("QR code type:"), qr_type);
    qrLayout->addRow(qr_data);
    cb_lengthcheck = new QCheckBox(QStringLiteral("Hossz ellenőrzés"), this);
    cb_lengthcheck->setObjectName(QStringLiteral("cb_lengthcheck"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(kindBox);
    layout->addWidget(REnev);
    layout->addWidget(p_name);
    layout->addWidget(p_qr);
    layout->addWidget(cb_lengthcheck);
    layout->addLayout(FormatOkCancelRow(this, b_ok, b_cancel, QStringLiteral("&OK")));
    // buttonClicked is emitted for clicks and not for setChecked, so code that checks a kind
    // button must call kindChanged itself, as LoadLabel does.
    connect(rg_kind, &QButtonGroup::buttonClicked, this, [this] { kindChanged(); });
    connect(qr_type, &QComboBox::currentIndexChanged, this, [this] { qrTypeChanged(); });
    // Typed text is no longer the item picked in the chooser, so the custom value is dropped.
    // setText does not emit textEdited, which is why ChooseName and LoadLabel copy the text to
    // REnev themselves.
    connect(e_name, &QLineEdit::textEdited, this, [this](const QString &t) {
        e_name->SetCustomValue(QVariant());
        REnev->setPlainText(t);
    });
    connect(e_name, &TZCustomComboEdit::OnButtonClick, this, [this] { ChooseName(); });
    // A leading # marks the value as a name, and without it the value is a code. Switching to
    // names therefore starts with the bare mark and switching to codes with an empty field; the
    // text entered before is discarded.
    connect(rb_byname, &QRadioButton::clicked, this, [this] {
        e_name->setText(QStringLiteral("#"));
        REnev->setPlainText(e_name->text());
    });
    connect(rb_bycode, &QRadioButton::clicked, this, [this] {
        e_name->clear();
        REnev->clear();
    });
    connect(b_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Brings the panels in line with the text kind checked above; without this call a new label
    // would open with the name and QR panels showing as well.
    kindChanged();
    FinishCreate();
}

// The two line kinds differ by case alone: L is horizontal and l is vertical. This distinction
// exists just inside the dialog, because EditLayoutLabel stores a capital L for both. C, the text
// label, is the result when none of the other buttons is checked.
QChar Tfrmbcimke::KindLetter() const
{
    if (rb_picture->isChecked())
        return QLatin1Char('P');
    if (rb_hline->isChecked())
        return QLatin1Char('L');
    if (rb_vline->isChecked())
        return QLatin1Char('l');
    if (rb_rtf->isChecked())
        return QLatin1Char('R');
    if (rb_qr->isChecked())
        return QLatin1Char('Q');
    return QLatin1Char('C');
}

// Shows the editor that fits the kind: p_name for pictures and rich text, p_qr for QR codes and
// REnev for the rest. For lines REnev is visible but disabled, since their value is a fixed word
// that EditLayoutLabel fills in.
void Tfrmbcimke::kindChanged()
{
    const QChar k = KindLetter();
    const bool named = k == QLatin1Char('P') || k == QLatin1Char('R');
    p_name->setVisible(named);
    p_qr->setVisible(k == QLatin1Char('Q'));
    REnev->setVisible(!named && k != QLatin1Char('Q'));
    REnev->setEnabled(k == QLatin1Char('C') || named);
}

void Tfrmbcimke::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored; the focus then stays where the user left it.
    if (event->spontaneous())
        return;
    // For lines and QR codes neither branch applies, and the focus is left to Qt.
    if (REnev->isVisibleTo(this) && REnev->isEnabled())
        REnev->setFocus();
    else if (p_name->isVisibleTo(this))
        e_name->setFocus();
}

// The payment types have a fixed marker word as their data, so the field is filled and locked.
// Going back to "other" unlocks it and leaves the marker there as editable text. The markers must
// stay equal to the ones LoadLabel compares with, or a saved payment label would open as "other".
void Tfrmbcimke::qrTypeChanged()
{
    if (qr_type->currentIndex() == 1) {
        qr_data->setPlainText(QStringLiteral("CZ_QR_PAYMENT"));
        qr_data->setEnabled(false);
    } else if (qr_type->currentIndex() == 2) {
        qr_data->setPlainText(QStringLiteral("SK_QR_PAYMENT"));
        qr_data->setEnabled(false);
    } else {
        qr_data->setEnabled(true);
    }
}

// Picks the value from a chooser: by name from the RTF files or the pictures, by code from the
// files of the format version in formLangId. The button belongs to p_name, which is shown for
// kinds P and R, so a kind other than R means a picture here.
void Tfrmbcimke::ChooseName()
{
    const QChar kind = KindLetter();
    QString chosen;
    if (rb_byname->isChecked()) {
        QString start = e_name->text();
        // The choosers take and return bare names, so the mark is removed and put back: "#logo" is
        // passed on as "logo", and a returned "stamp" becomes "#stamp".
        if (start.startsWith(QLatin1Char('#')))
            start.remove(0, 1);
        const QString name = kind == QLatin1Char('R') ? ChooseRtfFile(start) : ChooseFormatPicture(start);
        if (!name.isEmpty())
            chosen = QLatin1Char('#') + name;
    } else {
        QString code = e_name->text();
        if (ChooseFormatFile(formLangId, editorTitle, kind, true, code))
            chosen = code;
    }
    // Leaving the chooser without a choice keeps the present value.
    if (chosen.isEmpty())
        return;
    e_name->setText(chosen);
    e_name->SetCustomValue(chosen);
    REnev->setPlainText(chosen);
}

// Fills the dialog from an existing label. The kind button is checked first and kindChanged runs
// last, because it reads that button to decide which panel is shown.
void Tfrmbcimke::LoadLabel(const Tlabelproperty &label)
{
    const char16_t k = label.kind.unicode();
    // A stored L stands for both line kinds, so the shape decides: width 20 and height 1 give a
    // horizontal line, width 1 and height 20 a vertical one, and equal sides count as vertical. An
    // unknown letter opens as a text label.
    QRadioButton *rb = k == 'P'   ? rb_picture
                       : k == 'R' ? rb_rtf
                       : k == 'Q' ? rb_qr
                       : k == 'L' ? (label.height < label.width ? rb_hline : rb_vline)
                                  : rb_text;
    rb->setChecked(true);
    if (k == 'Q') {
        // In a QR label font.pitch carries the index of the encoding and font.size the quiet zone.
        // The clamp keeps the index within the list, so a pitch of 7 selects entry 5.
        cmbEncoding->setCurrentIndex(std::clamp<int>(label.font.pitch, 0, 5));
        edtQuietZone->setValue(label.font.size);
        qr_data->setPlainText(label.text);
        qr_type->setCurrentIndex(label.text == QLatin1String("CZ_QR_PAYMENT")   ? 1
                                 : label.text == QLatin1String("SK_QR_PAYMENT") ? 2
                                                                                : 0);
        // setCurrentIndex signals a change of index alone. An ordinary QR code leaves it at 0, so
        // the state of qr_data is set by this direct call.
        qrTypeChanged();
    }
    cb_lengthcheck->setChecked(label.lengthCheck == QLatin1Char('i'));
    (label.text.startsWith(QLatin1Char('#')) ? rb_byname : rb_bycode)->setChecked(true);
    e_name->setText(label.text);
    REnev->setPlainText(label.text);
    // Mode U is the change of an existing label: its kind and the choice between name and code are
    // fixed, while the content stays editable.
    if (m_mode == QLatin1Char('U')) {
        for (QAbstractButton *b : rg_kind->buttons())
            b->setEnabled(false);
        rb_byname->setEnabled(false);
        rb_bycode->setEnabled(false);
    }
    kindChanged();
}

bool EditLayoutLabel(QChar mode, const QString &rowTitle, const QString &editorTitle, int formLangId,
                     Tlabelproperty &label)
{
    Tfrmbcimke dialog(mode, QApplication::activeWindow());
    dialog.formLangId = formLangId;
    dialog.editorTitle = editorTitle;
    dialog.setWindowTitle(QStringLiteral("Cimke adatok: ") + rowTitle);
    if (mode == QLatin1Char('U'))
        dialog.LoadLabel(label);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QChar kind = dialog.KindLetter();
    QString value;
    // The user enters no text for a line, so its value is a fixed word that depends on the
    // direction.
    switch (kind.unicode()) {
    case 'L':
        value = QStringLiteral("V_Vonal");
        break;
    case 'l':
        value = QStringLiteral("F_Vonal");
        break;
    case 'Q':
        value = dialog.qr_data->toPlainText();
        break;
    default:
        value = dialog.REnev->toPlainText();
        break;
    }
    // Stays 0 when no width is found, and the label then keeps the width it has by other means.
    int rtfWidth = 0;
    if (kind == QLatin1Char('R') && FormatSession()) {
        // With "#intro" the name "intro" is known at once. A value without the mark is a code, and
        // its name has to be looked up in biz_files before the width can be read from rtf_files.
        QString name = value.startsWith(QLatin1Char('#')) ? value.mid(1) : QString();
        try {
            if (name.isEmpty()) {
                // The null brand passed here matches the "brand_id is null" condition of the query
                // that follows.
                RunFormatProc(FormatSession(), QStringLiteral("write_biz_file"),
                              {{QStringLiteral("pform_id"), formLangId},
                               {QStringLiteral("pcode"), value},
                               {QStringLiteral("ptype"), QStringLiteral("R")},
                               {QStringLiteral("pbrand_id"), QVariant()},
                               {QStringLiteral("pname"), QVariant()}});
                const auto rows = FormatQueryRows(FormatSession(),
                                                  QStringLiteral("select name from biz_files where code=:pcode and "
                                                                 "brand_id is null and form_id = :pform_id"),
                                                  {{QStringLiteral("pcode"), value}, {QStringLiteral("pform_id"), formLangId}});
                if (!rows.isEmpty())
                    name = rows.first().value(QStringLiteral("name")).toString();
            }
            if (!name.isEmpty()) {
                const auto rows = FormatQueryRows(FormatSession(),
                                                  QStringLiteral("select Width, Height from rtf_files where name = :pname"),
                                                  {{QStringLiteral("pname"), name}});
                // The key is "width" although the statement says Width, because FormatQueryRows
                // turns column names into lower case.
                if (!rows.isEmpty())
                    rtfWidth = rows.first().value(QStringLiteral("width")).toInt();
            }
        } catch (const std::exception &) {
            // The label still takes the kind and value chosen.
        }
    }
    // The capital letter drops the difference between L and l. From here on width and height alone
    // tell the direction of a line, which LoadLabel relies on.
    label.kind = kind.toUpper();
    label.text = value;
    // Sizes are preset for new labels alone. A horizontal line becomes 20 wide and 1 high and a
    // vertical one the reverse; for the other kinds just the width is set and the height stays as
    // the caller gave it.
    if (mode == QLatin1Char('I')) {
        label.width = 20;
        if (kind == QLatin1Char('L')) {
            label.height = 1;
            label.width = 20;
            label.font.size = 1;
        } else if (kind == QLatin1Char('l')) {
            label.height = 20;
            label.width = 1;
            label.font.size = 1;
        }
    }
    // This has to come after the presets, so that the width of the RTF file wins over the 20 of a
    // new label. In an existing label it replaces the stored width.
    if (kind == QLatin1Char('R') && rtfWidth != 0)
        label.width = rtfWidth;
    label.lengthCheck = dialog.cb_lengthcheck->isChecked() ? QLatin1Char('i') : QLatin1Char('n');
    if (kind == QLatin1Char('Q')) {
        if (mode == QLatin1Char('I')) {
            label.font.pitch = 0;
            label.font.size = 4;
        } else {
            // These are the two values LoadLabel reads back; an index from 0 to 5 fits into the
            // quint8.
            label.font.pitch = quint8(dialog.cmbEncoding->currentIndex());
            label.font.size = dialog.edtQuietZone->value();
        }
    }
    return true;
}

// --- Header ---------------------------------------------------------------------------

Tbizfejfrm::Tbizfejfrm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("bizfejfrm"));
    setWindowTitle(QStringLiteral("Lista címe"));
    l_title = new QLabel(this);
    l_title->setObjectName(QStringLiteral("l_title"));
    ebxMegnevezes = new QLineEdit(this);
    ebxMegnevezes->setObjectName(QStringLiteral("ebxMegnevezes"));
    ebxMegnevezes->setMaxLength(60);
    tipComboBox = new QComboBox(this);
    tipComboBox->setObjectName(QStringLiteral("tipComboBox"));
    // The document type is shown for information: the box is disabled and b_okClick does not send
    // its value.
    tipComboBox->setEnabled(false);
    ZDBLookupComboBox1 = new QComboBox(this);
    ZDBLookupComboBox1->setObjectName(QStringLiteral("ZDBLookupComboBox1"));
    RDBLookupComboBox2 = new QComboBox(this);
    RDBLookupComboBox2->setObjectName(QStringLiteral("RDBLookupComboBox2"));
    l_lang = new QLabel(QStringLiteral("Nyelv"), this);
    l_arrow = new QLabel(QStringLiteral("->"), this);
    // The click is connected in EditPrintFormatHeader, which has the register window needed to
    // find the format version.
    b_files = new QPushButton(QStringLiteral("Formátumhoz rendelt kép és RTF adatok"), this);
    b_files->setObjectName(QStringLiteral("b_files"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Lista címe"), ebxMegnevezes);
    form->addRow(QStringLiteral("Lista típusa"), tipComboBox);
    auto *langs = new QHBoxLayout;
    langs->addWidget(ZDBLookupComboBox1, 1);
    langs->addWidget(l_arrow);
    langs->addWidget(RDBLookupComboBox2, 1);
    form->addRow(l_lang, langs);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(l_title);
    layout->addLayout(form);
    layout->addWidget(b_files);
    layout->addLayout(FormatOkCancelRow(this, b_ok, b_cancel, QStringLiteral("&Rendben")));
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    FinishCreate();
}

// Makes the server call that belongs to the mode: U renames the format, C copies a language
// version to another language, M copies the format under the entered name and D deletes. The
// fields reg, mode and formId must be set beforehand. Success accepts the dialog. An empty name,
// which is checked in every mode, or a server error shows a message and closes the dialog as
// rejected, so the user has to open it again.
void Tbizfejfrm::b_okClick()
{
    setResult(QDialog::Rejected);
    const QString name = ebxMegnevezes->text();
    if (name.isEmpty()) {
        AppMessageDlg(GetLangText(1005420, QStringLiteral("A megnevezés nem lehet üres!")), mtError, mbOK, mbOK,
                      QStringLiteral("Hiba"));
        reject();
        return;
    }
    TZRpcClientDBSession *session = FormatSession();
    // With an empty language list currentData is an invalid variant and the result is 0.
    const int sourceLang = ZDBLookupComboBox1->currentData().toInt();
    try {
        switch (mode.unicode()) {
        case 'U':
            RunFormatProc(session, QStringLiteral("BIZONYLAT_FEJ_UPD"),
                          {{QStringLiteral("pbiz_id"), formId},
                           {QStringLiteral("pbiz_nev"), name},
                           {QStringLiteral("pakt_user"), Tdata_mod::Instance()->LoggedUserData().id}});
            // Set after the call, so a server error leaves the chosen language of the register as
            // it was.
            reg->chosenLanguage = sourceLang;
            break;
        case 'C':
            // The register gets the id of the source version, or 0 when the format has none in
            // that language, while its chosen language becomes the target of the copy.
            reg->formLangId = ResolveBizFormLanguage(session, formId, sourceLang);
            RunFormatProc(session, QStringLiteral("BIZONYLAT_MASOLAS_NYELV"),
                          {{QStringLiteral("pform_id"), formId},
                           {QStringLiteral("pbiz_lang"), sourceLang},
                           {QStringLiteral("pbiz_to_lang"), RDBLookupComboBox2->currentData().toInt()},
                           {QStringLiteral("pform_lang_id"), QVariant()}});
            reg->chosenLanguage = RDBLookupComboBox2->currentData().toInt();
            break;
        case 'M':
            reg->formLangId = ResolveBizFormLanguage(session, formId, sourceLang);
            RunFormatProc(session, QStringLiteral("BIZONYLAT_MASOLAS"),
                          {{QStringLiteral("pbiz_id"), formId}, {QStringLiteral("pbiz_nev"), name}},
                          QStringLiteral("pbiz_uid"));
            reg->chosenLanguage = sourceLang;
            break;
        case 'D':
            // Refusing returns without accept or reject, so nothing is deleted and the dialog
            // stays open.
            if (AppMessageDlg(GetLangText(1005418, QStringLiteral("Biztosan törli?")), mtConfirmation,
                              mbOK | mbCancel, mbOK) != mrOk)
                return;
            RunFormatProc(session, QStringLiteral("BIZONYLAT_FEJ_DEL"),
                          {{QStringLiteral("pbiz_id"), formId}, {QStringLiteral("pbiz_lang"), sourceLang}});
            break;
        // A mode without a case calls nothing on the server, and the dialog is accepted.
        default:
            break;
        }
    } catch (const std::exception &e) {
        AppMessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
        reject();
        return;
    }
    accept();
}

// Fills the header dialog from the register window and runs it. The server call has already been
// made by b_okClick when exec returns, so true means that it went through. resultTitle is written
// in that case alone: the name "Invoice" and the language "English" give "Invoice English".
bool EditPrintFormatHeader(Tbizonylatfrm *reg, const QString &titleText, const QString &name, bool editable,
                           QString &resultTitle, int documentTypeId)
{
    Tbizfejfrm dialog(reg);
    dialog.reg = reg;
    dialog.mode = reg->mode;
    dialog.formId = reg->currentFormId;
    dialog.l_title->setText(titleText);
    dialog.ebxMegnevezes->setText(name);
    dialog.ebxMegnevezes->setReadOnly(!editable);
    TZRpcClientDBSession *session = FormatSession();
    for (const QVariantMap &t : FormatQueryRows(session, QStringLiteral("select bizt_id, bizt_nev from biz_tipus order by bizt_id")))
        dialog.tipComboBox->addItem(t.value(QStringLiteral("bizt_nev")).toString(), t.value(QStringLiteral("bizt_id")));
    // findData returns -1 for a type that is not in the list, which leaves the box without a
    // selection.
    dialog.tipComboBox->setCurrentIndex(dialog.tipComboBox->findData(documentTypeId));
    // The languages by their names in the user's language.
    const QList<QVariantMap> languages = FormatQueryRows(
        session,
        QStringLiteral("select lang_id, nvl(paramsname('LANGUAGE', :lang_id, lang_id), description) description from "
                       "language order by lang_id"),
        {{QStringLiteral("lang_id"), fdUserLanguage()}});
    const QList<QVariantMap> versions =
        FormatQueryRows(session, QStringLiteral("select lang_id from biz_formatum_lang where biz_form_id = :pform_id"),
                        {{QStringLiteral("pform_id"), reg->currentFormId}});
    QList<int> existing;
    for (const QVariantMap &v : versions)
        existing << v.value(QStringLiteral("lang_id")).toInt();
    // The source box offers the languages the format already has and the target box the full list:
    // with languages 1, 2 and 3 and versions in 1 and 3, the source shows 1 and 3 and the target
    // all three.
    for (const QVariantMap &l : languages) {
        const int id = l.value(QStringLiteral("lang_id")).toInt();
        const QString text = l.value(QStringLiteral("description")).toString();
        if (existing.contains(id))
            dialog.ZDBLookupComboBox1->addItem(text, id);
        dialog.RDBLookupComboBox2->addItem(text, id);
    }
    const int userLang = fdUserLanguage();
    // When the format has no version in the user's language, findData gives -1 and the first entry
    // is taken instead. In an empty box index 0 selects nothing.
    dialog.ZDBLookupComboBox1->setCurrentIndex(std::max(0, int(dialog.ZDBLookupComboBox1->findData(userLang))));
    const bool copyLanguage = reg->mode == QLatin1Char('C');
    dialog.RDBLookupComboBox2->setVisible(copyLanguage);
    dialog.l_arrow->setVisible(copyLanguage);
    if (copyLanguage)
        dialog.RDBLookupComboBox2->setCurrentIndex(std::max(0, int(dialog.RDBLookupComboBox2->findData(userLang))));
    // The box is hidden but keeps its selection, which b_okClick and the resulting title still
    // read.
    if (reg->mode == QLatin1Char('M')) {
        dialog.ZDBLookupComboBox1->hide();
        dialog.l_lang->hide();
    }
    // The name when it can be edited, else the target language, else the source language.
    if (editable)
        dialog.ebxMegnevezes->setFocus();
    else if (copyLanguage)
        dialog.RDBLookupComboBox2->setFocus();
    else
        dialog.ZDBLookupComboBox1->setFocus();
    // The format version is resolved at the click, so it follows the language selected at that
    // moment. The dialog is also the context object of the connection, which therefore ends with
    // it, and the captured reference does not outlive the dialog.
    QObject::connect(dialog.b_files, &QPushButton::clicked, &dialog, [&dialog, reg] {
        const int formLangId =
            ResolveBizFormLanguage(FormatSession(), reg->currentFormId, dialog.ZDBLookupComboBox1->currentData().toInt());
        QString code;
        ChooseFormatFile(formLangId,
                         dialog.ebxMegnevezes->text() + QLatin1Char(' ') + dialog.ZDBLookupComboBox1->currentText(),
                         QChar(), false, code);
    });
    if (dialog.exec() != QDialog::Accepted)
        return false;
    resultTitle = dialog.ebxMegnevezes->text() + QLatin1Char(' ') + dialog.ZDBLookupComboBox1->currentText();
    return true;
}
