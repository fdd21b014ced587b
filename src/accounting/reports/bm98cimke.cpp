/*
 * Lets the user create or change one label of a report row and hands the result back as a
 * descriptor and display text joined by a tab. EditNewReportLabel and EditReportLabel each build a
 * dialog, fill it through InitNewLabel or LoadLabel, run it modally and return its result string.
 * The checked radio button is the central state: kind() turns it into a one-letter code,
 * KindChanged arranges the fields by that code, and btnOkClick uses it to check, store and
 * describe the label. InitNewLabel or LoadLabel must run before OK is pressed, because they set
 * the mode that selects the insert or the update procedure. The result stays empty unless the save
 * reaches its end, so callers can take an empty string as "nothing changed".
 */
#include "accounting/reports/bm98cimke.h"

#include "accounting/core/repdefinition.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/dialogs/kmdialogparts.h"
#include "accounting/reports/repeditdatam.h"
#include "accounting/reports/repwidgets.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "framework/appevents.h"
#include "rpc/rpcdataset.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QLocale>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {


// The order is shared with LoadLabel, which maps the stored operation to a fixed index (1 for "-",
// 2 for "*", 3 for "/"), and with btnOkClick, which indexes this array by the combo position.
// Reordering or extending the list means changing both.
const char *const kOperations[] = {"+", "-", "*", "/"};

} // namespace

// Builds all fields for all kinds at once; KindChanged later shows or hides them. The combos are
// filled before their signals are connected, so filling them doesn't write into the text or the
// BOX identifier.
Tfrmbm98cimke::Tfrmbm98cimke(QWidget *parent) : TZForm(parent, Qt::Dialog)
{
    SetName(QStringLiteral("frmbm98cimke"));
    setWindowTitle(QStringLiteral("Cimke adatok:"));
    auto *outer = new QVBoxLayout(this);
    grpTipus = new QGroupBox(QStringLiteral("&Cimke típusa:"), this);
    auto *kinds = new QGridLayout(grpTipus);
    auto radio = [&](const char *name, const char *text, int row, int col) {
        auto *r = new QRadioButton(QString::fromUtf8(text), grpTipus);
        r->setObjectName(QString::fromLatin1(name));
        kinds->addWidget(r, row, col);
        // A change of kind toggles two buttons, the one switched off and the one switched on.
        // Acting on the second alone runs KindChanged once per change.
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                KindChanged();
        });
        return r;
    };
    rbSzoveg = radio("rbSzoveg", "Szöveg cimke", 0, 0);
    rbCiklus = radio("rbCiklus", "Ciklus kezdet", 0, 1);
    rbSzamitott = radio("rbSzamitott", "Számított érték", 1, 0);
    rbCiklusOssz = radio("rbCiklusOssz", "Ciklus k&ezdet összegzéssel", 1, 1);
    rbValtozo = radio("rbValtozo", "Változó mező", 2, 0);
    rbCiklusVege = radio("rbCiklusVege", "Ciklus vége", 2, 1);
    rbKep = radio("rbKep", "Képet tartalmazó box", 3, 0);
    // The picture kind can't be picked by the user; the button gets checked when LoadLabel reads a
    // stored label of type "P".
    rbKep->setVisible(false);
    outer->addWidget(grpTipus);
    lblHelp = new QLabel(this);
    lblHelp->setObjectName(QStringLiteral("lblHelp"));
    lblHelp->setWordWrap(true);
    outer->addWidget(lblHelp);
    lblSzoveg = new QLabel(this);
    outer->addWidget(lblSzoveg);
    BoxSzoveg = new QLineEdit(this);
    BoxSzoveg->setObjectName(QStringLiteral("BoxSzoveg"));
    // The limit also holds for text set by code: a start text of 120 characters keeps its first
    // 100.
    BoxSzoveg->setMaxLength(100);
    BoxSzoveg->setMinimumWidth(380);
    outer->addWidget(BoxSzoveg);
    ComboItemValtozo = new QComboBox(this);
    ComboItemValtozo->setObjectName(QStringLiteral("ComboItemValtozo"));
    // The item shows the translated name and carries the variable key as its data. The key is what
    // gets stored, and what LoadLabel searches for.
    for (const TRepVariableKey &k : RepVariableKeys())
        ComboItemValtozo->addItem(GetLangText(k.textId, QString::fromUtf8(k.key)), QString::fromUtf8(k.key));
    // Qt selects the first item added to an empty combo, so the selection is taken back to make
    // "nothing chosen" the starting state.
    ComboItemValtozo->setCurrentIndex(-1);
    outer->addWidget(ComboItemValtozo);
    ComboItemCiklus = new QComboBox(this);
    ComboItemCiklus->setObjectName(QStringLiteral("ComboItemCiklus"));
    // Without a data module the dialog still opens, with an empty dimension list.
    if (TKMDataModule *km = TKMDataModule::Ensure()) {
        // The "&" characters are removed from the names because the chosen name becomes the
        // label's text. The numeric dimension id is kept as item data, from which the BOX
        // identifier is formed.
        auto q = KMMakeQuery(km->Session(), {QStringLiteral("select dimenzio_id, replace(megnevezes, '&', '') "
                                                            "megnevezes from dimenzio_leiro where fo_tipus = 2 and "
                                                            "dimenzio_id <> 201 order by dimenzio_id")});
        q->Open();
        for (q->First(); !q->Eof(); q->Next())
            ComboItemCiklus->addItem(RepFieldText(q.get(), "MEGNEVEZES"), RepFieldText(q.get(), "DIMENZIO_ID").toInt());
    }
    ComboItemCiklus->setCurrentIndex(-1);
    outer->addWidget(ComboItemCiklus);
    auto *box = new QHBoxLayout;
    box->addWidget(new QLabel(QStringLiteral("BOX azonosito "), this));
    Ed_box_azonosito = new QLineEdit(this);
    Ed_box_azonosito->setObjectName(QStringLiteral("Ed_box_azonosito"));
    Ed_box_azonosito->setMaxLength(20);
    box->addWidget(Ed_box_azonosito);
    outer->addLayout(box);
    auto *op = new QHBoxLayout;
    op->addWidget(new QLabel(QStringLiteral("Konstans mű&velet:"), this));
    cmbMuvelet = new QComboBox(this);
    cmbMuvelet->setObjectName(QStringLiteral("cmbMuvelet"));
    for (const char *o : kOperations)
        cmbMuvelet->addItem(QString::fromLatin1(o));
    op->addWidget(cmbMuvelet);
    op->addWidget(new QLabel(QStringLiteral("Konstans:"), this));
    edKonstans = new QLineEdit(this);
    edKonstans->setObjectName(QStringLiteral("edKonstans"));
    op->addWidget(edKonstans);
    outer->addLayout(op);
    chkNotChk = new QCheckBox(QStringLiteral("Főkönyvi összehasonlításban NEM vesz részt."), this);
    chkNotChk->setObjectName(QStringLiteral("chkNotChk"));
    outer->addWidget(chkNotChk);
    pnlDiagram = new QGroupBox(QStringLiteral("Diagram sorszáma, színe:"), this);
    auto *chart = new QHBoxLayout(pnlDiagram);
    chkTorta = new QCheckBox(QStringLiteral("Tortadiagramban megjelenik"), pnlDiagram);
    chkTorta->setObjectName(QStringLiteral("chkTorta"));
    chkOszlop = new QCheckBox(QStringLiteral("Oszlop diagramban megjelenik"), pnlDiagram);
    chkOszlop->setObjectName(QStringLiteral("chkOszlop"));
    cmbDiagramSzam = new QComboBox(pnlDiagram);
    cmbDiagramSzam->setObjectName(QStringLiteral("cmbDiagramSzam"));
    // The numbers are padded to two digits, "01" to "15", because LoadLabel finds the item by
    // comparing it with two characters of the stored chart code.
    for (int i = 1; i <= 15; ++i)
        cmbDiagramSzam->addItem(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    cmbDiagramSzam->setCurrentIndex(-1);
    chart->addWidget(chkTorta);
    chart->addWidget(chkOszlop);
    chart->addWidget(cmbDiagramSzam);
    outer->addWidget(pnlDiagram);
    pnlKep = new QGroupBox(GetLangText(9642008, QStringLiteral("Képek")), this);
    pnlKep->setObjectName(QStringLiteral("pnlKep"));
    auto *pictures = new QHBoxLayout(pnlKep);
    lstKepek = new QListWidget(pnlKep);
    lstKepek->setObjectName(QStringLiteral("lstKepek"));
    lstKepek->setFixedHeight(110);
    imgKep = new QLabel(pnlKep);
    imgKep->setObjectName(QStringLiteral("imgKep"));
    imgKep->setFixedSize(160, 110);
    imgKep->setAlignment(Qt::AlignCenter);
    btnKivalaszt = KMMakeButton(pnlKep, "btnKivalaszt", 9642007, "K&iválaszt");
    pictures->addWidget(lstKepek, 1);
    pictures->addWidget(imgKep);
    pictures->addWidget(btnKivalaszt, 0, Qt::AlignTop);
    outer->addWidget(pnlKep);
    // Moving through the list changes the preview alone; the label's text changes when the picture
    // is chosen by button or double click. A null image empties the preview.
    connect(lstKepek, &QListWidget::currentTextChanged, this, [this](const QString &name) {
        RepGuarded(this, [&] {
            const QImage image = RepPicture(name);
            imgKep->setPixmap(image.isNull() ? QPixmap()
                                             : QPixmap::fromImage(image.scaled(imgKep->size(), Qt::KeepAspectRatio)));
        });
    });
    connect(btnKivalaszt, &QAbstractButton::clicked, this, [this] { ChoosePicture(); });
    connect(lstKepek, &QListWidget::itemDoubleClicked, this, [this] { ChoosePicture(); });
    // btnOk and btnMegsem are null until this call, so their signals have to be connected after
    // it.
    RepOkCancelRow(this, outer, btnOk, btnMegsem);
    // The activated signal comes from a choice by the user, not from setCurrentIndex. LoadLabel
    // can therefore select the variable without replacing the stored text in BoxSzoveg.
    connect(ComboItemValtozo, &QComboBox::activated, this,
            [this] { BoxSzoveg->setText(ComboItemValtozo->currentText()); });
    // Unlike activated, this signal also fires when code changes the index, so LoadLabel has to
    // put the stored BOX identifier back after selecting the dimension.
    connect(ComboItemCiklus, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i < 0) {
            Ed_box_azonosito->clear();
            return;
        }
        BoxSzoveg->setText(ComboItemCiklus->currentText());
        // The BOX identifier of a cycle start is derived from its dimension: id 12 gives "DIM12".
        // LoadLabel reads the id back by skipping the first three characters.
        Ed_box_azonosito->setText(QStringLiteral("DIM%1").arg(ComboItemCiklus->currentData().toInt()));
    });
    connect(btnOk, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { btnOkClick(); }); });
    connect(btnMegsem, &QAbstractButton::clicked, this, [this] {
        m_result.clear();
        reject();
    });
    rbSzoveg->setChecked(true);
    KindChanged();
}

// The letters are also the stored label type: btnOkClick passes them to the procedures and
// LoadLabel maps them back to the buttons. The buttons exclude each other, so the order of the
// tests doesn't matter; "?" stands for no button checked.
QChar Tfrmbm98cimke::kind() const
{
    if (rbSzamitott->isChecked())
        return u'N';
    if (rbValtozo->isChecked())
        return u'V';
    if (rbKep->isChecked())
        return u'P';
    if (rbCiklus->isChecked())
        return u'B';
    if (rbCiklusOssz->isChecked())
        return u'S';
    if (rbCiklusVege->isChecked())
        return u'E';
    if (rbSzoveg->isChecked())
        return u'C';
    return u'?';
}

// Sets texts, visibility and enabling from the current kind, and can be called repeatedly. It
// doesn't clear what it hides or disables: btnOkClick still reads the BOX identifier, the constant
// and the operation whatever the kind.
void Tfrmbm98cimke::KindChanged()
{
    const QChar k = kind();
    // Each text is a language text id together with its Hungarian wording; both go to GetLangText.
    struct Look
    {
        int help;
        const char *helpText;
        int caption;
        const char *captionText;
    };
    // The starting values are those of the text label, and they also stay in place when no kind is
    // checked.
    Look look{9200034, "Megadható egy szöveg amely a cimke tartalma lesz.", 9200035, "Cimke szöveg"};
    if (k == u'N')
        look = {9200028,
                "A cimke egy számított értéket jelenít meg.amelyet egy konstans számmal és a kiválasztott művelettel "
                "lehet módosítani",
                9200029, "BOX azonosítója"};
    else if (k == u'V')
        look = {9200030,
                "A cimke egy változó mezőt jelenít meg.amelyet a lista készítésekor egy aktuális értékre cserél le.",
                9200031, "Változó megnevezése"};
    else if (k == u'P')
        look = {9200032, "Ki lehet választani egy képet, amelyet megjelenít a cimke", 9200033, "Kép helye"};
    else if (k == u'B')
        look = {9002535, "Dimenzió tipus adható meg, amely minden értékén ciklusban végég halad a lista", 9002536,
                "Dimenzió ciklus kezdete"};
    else if (k == u'S')
        look = {9002537, "Végösszegzéssel dimenzió tipus adható meg mely minden értékén ciklusban végég halad a lista",
                9002538, "Dimenzió ciklus kezdete összegzéssel"};
    else if (k == u'E')
        look = {9002539, "Dimenzió ciklus vége.", 9002539, "Dimenzió ciklus vége."};
    lblHelp->setText(GetLangText(look.help, QString::fromUtf8(look.helpText)));
    lblSzoveg->setText(GetLangText(look.caption, QString::fromUtf8(look.captionText)));
    const bool cycle = k == u'B' || k == u'S';
    BoxSzoveg->setVisible(!cycle && k != u'V');
    ComboItemValtozo->setVisible(k == u'V');
    ComboItemCiklus->setVisible(cycle);
    Ed_box_azonosito->setVisible(k != u'P' && k != u'E' && k != u'?');
    // For a cycle start the identifier follows from the chosen dimension, so it is shown but can't
    // be typed over.
    Ed_box_azonosito->setEnabled(!cycle);
    cmbMuvelet->setEnabled(k == u'N');
    edKonstans->setEnabled(k == u'N');
    pnlDiagram->setVisible(k == u'N');
    pnlKep->setVisible(k == u'P');
    if (k == u'P') {
        // The picture names are read when a picture label first needs them, and again on a later
        // call if the list is still empty.
        if (lstKepek->count() == 0)
            RepGuarded(this, [this] { lstKepek->addItems(RepPictureNames()); });
        // The list is positioned on the picture named in the text field, or on the first row when
        // there is no match. The text itself isn't changed here, so a name missing from the list
        // survives until the user chooses another.
        const QList<QListWidgetItem *> current = lstKepek->findItems(BoxSzoveg->text().trimmed(), Qt::MatchExactly);
        lstKepek->setCurrentRow(current.isEmpty() ? 0 : lstKepek->row(current.first()));
    }
}

// With no current item the text stays as it is.
void Tfrmbm98cimke::ChoosePicture()
{
    if (QListWidgetItem *item = lstKepek->currentItem())
        BoxSzoveg->setText(item->text());
}

// Prepares the dialog for an insert. The BOX identifier, the variable and dimension combos and the
// check boxes aren't reset here, so it relies on a freshly built dialog, which is what
// EditNewReportLabel gives it.
void Tfrmbm98cimke::InitNewLabel(const QString &reportId, const QString &rowId, int cycleEndAllowed)
{
    m_mode = u'I';
    m_report = reportId.trimmed();
    m_row = rowId.trimmed();
    m_labelId.clear();
    m_result.clear();
    grpTipus->setEnabled(true);
    BoxSzoveg->clear();
    edKonstans->clear();
    cmbMuvelet->setCurrentIndex(0);
    rbSzoveg->setChecked(true);
    // The caller decides whether a cycle may be closed at this place; zero or a negative value
    // disables the choice.
    rbCiklusVege->setEnabled(cycleEndAllowed > 0);
    // The text button is already checked in a new dialog, so checking it again emits no signal and
    // the fields have to be arranged explicitly.
    KindChanged();
}

// Reads a stored label into the fields and prepares the dialog for an update. An unknown id
// throws, which in EditReportLabel happens before the dialog is shown.
void Tfrmbm98cimke::LoadLabel(const QString &labelId)
{
    m_mode = u'U';
    m_result.clear();
    TKMDataModule *km = TKMDataModule::Ensure();
    auto q = KMMakeQuery(km ? km->Session() : nullptr,
                         {QStringLiteral("select k_bm98_cimke_id, box_azonosito, cimke_szoveg, box_muvelet, "
                                         "box_konstans, sorrend, excel_id, label_type, picture_path, k_bm98fej_id, "
                                         "k_bm98_sor_id, not_chk from k_bm98_riport_cimke where k_bm98_cimke_id = "
                                         ":pcimkeid")});
    qiro::Param *p = q->ParamByName(QStringLiteral("pcimkeid"));
    p->dataType = ftString;
    p->value = labelId.trimmed();
    q->Open();
    if (q->IsEmpty())
        throw Exception(QStringLiteral("No label %1").arg(labelId));
    m_labelId = RepFieldText(q.get(), "K_BM98_CIMKE_ID").trimmed();
    m_report = RepFieldText(q.get(), "K_BM98FEJ_ID").trimmed();
    m_row = RepFieldText(q.get(), "K_BM98_SOR_ID").trimmed();
    const QString type = RepFieldText(q.get(), "LABEL_TYPE").left(1);
    const QString box = RepFieldText(q.get(), "BOX_AZONOSITO").trimmed();
    BoxSzoveg->setText(RepFieldText(q.get(), "CIMKE_SZOVEG"));
    chkNotChk->setChecked(RepFieldText(q.get(), "NOT_CHK") == u"Y");
    Ed_box_azonosito->setText(box);
    if (type == u"B" || type == u"S") {
        (type == u"B" ? rbCiklus : rbCiklusOssz)->setChecked(true);
        // For "DIM12" the number 12 is looked up among the item data. Selecting the item runs the
        // combo's handler, which overwrites the text and the identifier, hence the stored
        // identifier is set again on the next line. A dimension not in the list gives index -1.
        ComboItemCiklus->setCurrentIndex(ComboItemCiklus->findData(box.mid(3).toInt()));
        Ed_box_azonosito->setText(box);
    } else if (type == u"E") {
        rbCiklusVege->setChecked(true);
    } else if (type == u"N") {
        rbSzamitott->setChecked(true);
        edKonstans->setText(RepFieldText(q.get(), "BOX_KONSTANS"));
        const QString op = RepFieldText(q.get(), "BOX_MUVELET");
        // The indexes follow kOperations; an empty or unknown operation falls back to "+".
        cmbMuvelet->setCurrentIndex(op == u"*" ? 2 : op == u"-" ? 1 : op == u"/" ? 3 : 0);
        // The chart code is read by position: "P" first for the pie chart, "S" second for the
        // column chart, then two digits. "PS07" ticks both boxes and selects "07", while "P-"
        // ticks the pie chart and leaves the number unselected. A code shorter than two characters
        // is replaced by "--" so that both positions can be read.
        QString excel = RepFieldText(q.get(), "EXCEL_ID");
        if (excel.size() < 2)
            excel = QStringLiteral("--");
        chkTorta->setChecked(excel.at(0) == u'P');
        chkOszlop->setChecked(excel.at(1) == u'S');
        cmbDiagramSzam->setCurrentIndex(cmbDiagramSzam->findText(excel.mid(2, 2)));
    } else if (type == u"P") {
        rbKep->setChecked(true);
        const QString picture = RepFieldText(q.get(), "PICTURE_PATH");
        // The picture field and the label text share BoxSzoveg; the label text remains when no
        // picture is stored.
        if (!picture.isEmpty())
            BoxSzoveg->setText(picture);
    } else if (type == u"V") {
        rbValtozo->setChecked(true);
        // The stored text is trimmed and put in upper case by Hungarian rules before the search,
        // so a key stored in lower case still finds its upper-case item.
        ComboItemValtozo->setCurrentIndex(
            ComboItemValtozo->findData(QLocale(QLocale::Hungarian).toUpper(BoxSzoveg->text().trimmed())));
    } else {
        rbSzoveg->setChecked(true);
    }
    // A stored label keeps its kind.
    grpTipus->setEnabled(false);
    // Checking a radio button above may already have run this, but before the remaining fields
    // were filled. For a picture label this second run positions the list on the stored picture
    // name.
    KindChanged();
}

// Gives the key kept as item data, not the translated name shown in the combo.
QString Tfrmbm98cimke::get_ComboItemValtozo_text() const
{
    return ComboItemValtozo->currentIndex() < 0 ? QString() : ComboItemValtozo->currentData().toString();
}

// Checks the input, stores the label through a procedure and composes the result. Each early
// return leaves the dialog open with m_result still empty.
void Tfrmbm98cimke::btnOkClick()
{
    const QChar k = kind();
    // The text isn't trimmed for this test, so a text of spaces passes.
    if (k == u'C' && BoxSzoveg->text().isEmpty()) {
        AppMessageDlgByID(9001145, mtError, mbOK, QStringLiteral("A szöveg cimke szövege nem lehet üres!"));
        BoxSzoveg->setFocus();
        return;
    }
    TDMRepedit *m = TDMRepedit::Ensure();
    if (!m)
        return;
    const QString boxId = Ed_box_azonosito->text().trimmed();
    // Computed labels alone are checked for an identifier already used in the report. An update
    // passes its own label id along, while a new label has no id yet and passes "-". A nonzero
    // answer stops the save.
    if (k == u'N') {
        const int taken = m->Proc(QStringLiteral("VAN_MAR_ILYEN_CIMKE"),
                                  {{QStringLiteral("pfejid"), m_report},
                                   {QStringLiteral("pboxid"), m_mode == u'U' ? m_labelId : QStringLiteral("-")},
                                   {QStringLiteral("pbazon"), boxId}},
                                  QStringLiteral("result"))
                              .toInt();
        if (taken != 0) {
            AppMessageDlgByID(9001147, mtError, mbOK,
                              QStringLiteral("Ez a BOX azonosító a riport egy másik cimkéjénél már szerepel!"));
            Ed_box_azonosito->setFocus();
            return;
        }
    }
    // Builds the code that LoadLabel takes apart: pie and column with number 7 give "PS07", pie
    // alone "P-", neither "--". The number is added only with the column chart. Other kinds send
    // an empty code.
    QString chart;
    if (k == u'N') {
        chart = QString(chkTorta->isChecked() ? u'P' : u'-') + QString(chkOszlop->isChecked() ? u'S' : u'-');
        if (chkOszlop->isChecked())
            chart += cmbDiagramSzam->currentText();
    }
    // A variable label stores its key instead of the typed text, and a cycle start stores the
    // dimension's name. If no dimension is selected, the text already in BoxSzoveg is kept.
    QString text = BoxSzoveg->text();
    if (k == u'V')
        text = get_ComboItemValtozo_text();
    else if ((k == u'B' || k == u'S') && ComboItemCiklus->currentIndex() >= 0)
        text = ComboItemCiklus->currentText();
    // The bounds keep the index inside kOperations; a combo without a selection (-1) gives "+".
    const QString op = QString::fromLatin1(kOperations[qBound(0, cmbMuvelet->currentIndex(), 3)]);
    // An empty identifier is passed as a null value, not as an empty string. The ledger switch
    // works likewise: "Y" when ticked, null otherwise, and LoadLabel tests for "Y".
    const QVariant box = boxId.isEmpty() ? QVariant() : QVariant(boxId);
    const QVariant notChk = chkNotChk->isChecked() ? QVariant(QStringLiteral("Y")) : QVariant();
    QString id = m_labelId;
    // The insert returns the id of the new label, which the result string needs; an update keeps
    // the id that was loaded.
    if (m_mode == u'I') {
        id = m->Proc(QStringLiteral("BM98CIMKE_NEW_INS"), {{QStringLiteral("pbox_azonosito"), box},
                                                           {QStringLiteral("FEJ_ID"), m_report},
                                                           {QStringLiteral("PBOX_KONSTANS"), edKonstans->text()},
                                                           {QStringLiteral("PBOX_MUVELET"), op},
                                                           {QStringLiteral("PLABEL_TYPE"), QString(k)},
                                                           {QStringLiteral("PCIMKE_SZOVEG"), text},
                                                           {QStringLiteral("PSORREND"), QVariant()},
                                                           {QStringLiteral("SOR_ID"), m_row},
                                                           {QStringLiteral("pnot_chk"), notChk},
                                                           {QStringLiteral("PEXCEL_ID"), chart}},
                     QStringLiteral("Result"))
                 .toString()
                 .trimmed();
    } else if (m_mode == u'U') {
        m->Proc(QStringLiteral("BM98CIMKE_NEW_UPD"), {{QStringLiteral("PID"), m_labelId},
                                                      {QStringLiteral("FEJ_ID"), m_report},
                                                      {QStringLiteral("PBOX_KONSTANS"), edKonstans->text()},
                                                      {QStringLiteral("PBOX_MUVELET"), op},
                                                      {QStringLiteral("PLABEL_TYPE"), QString(k)},
                                                      {QStringLiteral("PCIMKE_SZOVEG"), text},
                                                      {QStringLiteral("SOR_ID"), m_row},
                                                      {QStringLiteral("PEXCEL_ID"), chart},
                                                      {QStringLiteral("PBOX_AZONOSITO"), box},
                                                      {QStringLiteral("ppicture_path"),
                                                       k == u'P' ? BoxSzoveg->text() : QString()},
                                                      {QStringLiteral("PSORREND"), QVariant()},
                                                      {QStringLiteral("pnot_chk"), notChk}});
    } else {
        // Reached when neither InitNewLabel nor LoadLabel has set the mode; nothing is stored and
        // the dialog stays open.
        return;
    }
    // From here on the label is stored, and what remains is the text the editor shows for it. A
    // computed label shows "0", except a new one while BOX identifiers are displayed, which shows
    // the content of BoxSzoveg.
    const bool isNew = m_mode == u'I';
    QString shown;
    if (k == u'N')
        shown = isNew && showBoxIds ? BoxSzoveg->text() : QStringLiteral("0");
    else if (k == u'V')
        shown = ComboItemValtozo->currentText();
    else if (k == u'P')
        shown = isNew ? QStringLiteral("KéP") : QStringLiteral("KÉP");
    else if (k == u'B' || k == u'S')
        shown = ComboItemCiklus->currentText();
    else if (k == u'E')
        shown = isNew ? QStringLiteral("END") : QStringLiteral("End");
    else if (k == u'C')
        shown = BoxSzoveg->text();
    else
        shown = QStringLiteral("???");
    // For chart code "PS07", text "Total", id 512 and BOX "A10" this gives "NPS07;Total;512;A10",
    // a tab and "0". The values are passed in one arg call, so a "%1" typed into the text isn't
    // taken for a placeholder.
    if (k == u'N')
        m_result = QStringLiteral("N%1;%2;%3;%4\t%5").arg(chart, text, id, boxId, shown);
    else
        m_result = QStringLiteral("%1%2;%3;\t%4%5").arg(k).arg(id, boxId, k == u'P' ? QString(QChar(3)) : QString(), shown);
    accept();
}

QString EditNewReportLabel(QWidget *owner, const QString &reportId, const QString &rowId, int cycleEndAllowed,
                           const QString &startText, bool showBoxIds)
{
    Tfrmbm98cimke dialog(owner);
    dialog.InitNewLabel(reportId, rowId, cycleEndAllowed);
    dialog.showBoxIds = showBoxIds;
    // The start text has to be set after InitNewLabel, which clears the field.
    if (!startText.isEmpty()) {
        dialog.BoxSzoveg->setText(startText);
        dialog.BoxSzoveg->setCursorPosition(int(startText.size()));
    }
    dialog.exec();
    return dialog.Result();
}

// The label id is enough here, because LoadLabel takes the report and the row from the stored
// record.
QString EditReportLabel(QWidget *owner, const QString &labelId)
{
    Tfrmbm98cimke dialog(owner);
    dialog.LoadLabel(labelId);
    dialog.exec();
    return dialog.Result();
}
