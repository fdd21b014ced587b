/*
 * Shows one accounting title of k_jogcimek for viewing or modifying and writes it back through the
 * K_JOGCIMEK_UPD procedure. The constructor loads the row, builds the controls, lets fill() put
 * the values in and only then connects most signals, so that filling does not set off the account
 * checks. Felir is the single way to save: it validates, gathers the controls and the ids held
 * beside them, and runs the procedure; both the OK button and the property account editor go
 * through it. The same class serves the title window and the variant window with a debit and a
 * credit account, told apart by the variant flag. Mode "U" is what allows changes; with another
 * mode the controls are disabled and OK is hidden.
 */
#include "accounting/masterdata/titleeditor.h"

#include "accounting/common/accountingservices.h"
#include "accounting/core/kmglobals.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/masterdata/accountingtitles.h"
#include "accounting/masterdata/chartofaccounts.h"
#include "accounting/masterdata/propertyaccounts.h"
#include "accounting/masterdata/titlechooser.h"
#include "base/sessionlocale.h"

#include <algorithm>

#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// The place of a letter is its kind number: S is 1, R is 2, L is 3, B is 4, P is 5, E is 6, G is 8
// and N is 9. Places 0 and 7 are blank fillers that keep the others in position. KindNumber reads
// the table one way and Felir the other, so a letter may not be moved or inserted.
const char kKindLetters[] = " SRLBPE GN";
// The dimension text has one letter for each dimension id, with id 1 at index 0, so ids above 40
// have no place in it.
constexpr int kDimensionLength = 40;
// A date box at its minimum shows nothing and stands for no date.
const QDate kNoDate(1900, 1, 1);

QDateEdit *dateBox(QWidget *parent, const char *name)
{
    auto *box = new QDateEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setCalendarPopup(true);
    box->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    box->setMinimumDate(kNoDate);
    // Qt shows the special text in place of the minimum date only when it is not empty, which is
    // why it is a space and not an empty string.
    box->setSpecialValueText(QStringLiteral(" "));
    box->setDate(kNoDate);
    return box;
}

void setDate(QDateEdit *box, const QVariant &value)
{
    // A value that does not convert to a date by itself is read from its first ten characters, so
    // 2024-03-01 followed by a time still gives 1 March 2024. Whatever stays invalid becomes the
    // empty box.
    const QDate date = value.toDate().isValid() ? value.toDate() : QDate::fromString(value.toString().left(10), Qt::ISODate);
    box->setDate(date.isValid() ? date : kNoDate);
}

QVariant dateValue(const QDateEdit *box)
{
    // The counterpart of setDate: the minimum date goes out as an empty value. 1 January 1900 can
    // therefore not be entered as a real date.
    return box->date() == kNoDate ? QVariant() : QVariant(box->date());
}

QCheckBox *flagBox(QWidget *parent, const char *name, const QString &caption)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

bool flagSet(const QVariantMap &row, const char *column, bool upperCase)
{
    // Some columns hold a capital Y and others a small y. With upperCase both are taken as set;
    // without it only the small letter is, and a capital Y reads as not set. The flag given here
    // has to agree with the letter Felir passes to flagValue for the same column.
    const QString value = row.value(QString::fromLatin1(column)).toString().trimmed();
    return upperCase ? value.toUpper() == QLatin1String("Y") : value == QLatin1String("y");
}

QVariant flagValue(const QCheckBox *box, const char *letter)
{
    // A cleared box is sent as an empty string, not as N.
    return box->isChecked() ? QVariant(QString::fromLatin1(letter)) : QVariant(QString());
}

QLineEdit *textBox(QWidget *parent, const char *name, int maxLength)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(maxLength);
    return box;
}

TZButton *pickerButton(QWidget *parent, const char *name)
{
    TZButton *button = NamedButton(parent, name, QStringLiteral("..."));
    button->setMaximumWidth(32);
    return button;
}

} // namespace

int Tfrm_Jogcimek_Karb_INSUPD::KindNumber(const QString &letter)
{
    // Trimming turns a blank into an empty string, which the size test catches, so a blank never
    // finds the filler places of the table. A small r gives 2; a letter that is not in the table,
    // such as V, gives 0.
    const QString trimmed = letter.trimmed().toUpper();
    if (trimmed.size() != 1 || trimmed == QLatin1String(" "))
        return 0;
    const int at = QString::fromLatin1(kKindLetters).indexOf(trimmed);
    return at > 0 ? at : 0;
}

Tfrm_Jogcimek_Karb_INSUPD::Tfrm_Jogcimek_Karb_INSUPD(const QString &titleId, const QString &mode_, bool variant_,
                                                     QWidget *owner)
    : QDialog(owner), mode(mode_), variant(variant_)
{
    // The order of the steps below matters: the row comes first because addPropertySides already
    // reads it, the controls must all exist before fill(), and the hiding for the variant window
    // follows fill(), because ApplyKind in there sets the visibility of some of the same boxes.
    setObjectName(variant ? QStringLiteral("frm_V_Jogcimek_Karb_INSUPD") : QStringLiteral("frm_Jogcimek_Karb_INSUPD"));
    setWindowTitle(variant                      ? GetLangText(9001437, QStringLiteral("Vegyes jogcím módosítása"))
                   : mode == QLatin1String("U") ? GetLangText(9001415, QStringLiteral("Jogcím módosítása"))
                                                : GetLangText(9001416, QStringLiteral("Jogcím megtekintése")));
    // The whole row is kept as a member. Values without a control, such as TAX_TYPE_ID, are sent
    // back from it when saving, and BuildFixedDimensions takes its stored values from it whenever
    // the ticks change.
    row = RegisterQueryRow(QStringLiteral("select * from k_jogcimek where k_jogc_id = :pid"),
                           {{QStringLiteral("pid"), titleId}});
    // The name and the remark show in the user's language, as the register lists them.
    const QVariantMap translated = RegisterQueryRow(
        QStringLiteral("select p.description, p.memo from params_name p where p.table_id = 'K_JOGCIMEK' and "
                       "p.lang_id = :plang and p.record_id = :pid"),
        {{QStringLiteral("plang"), RegisterLanguageId()}, {QStringLiteral("pid"), titleId}});
    // The name and the remark follow different rules: an empty translated name keeps the title's
    // own, while the remark is taken over as soon as there is a translation row, even if it is
    // empty there.
    if (!translated.value(QStringLiteral("DESCRIPTION")).toString().isEmpty())
        row.insert(QStringLiteral("K_JOGC_MEGNEVEZES"), translated.value(QStringLiteral("DESCRIPTION")));
    if (!translated.isEmpty())
        row.insert(QStringLiteral("MEMO"), translated.value(QStringLiteral("MEMO")));

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnl_edit"));
    auto *grid = new QGridLayout(panel);
    int line = 0;
    // The label is tied to its field as a buddy, and not only for the Alt shortcut: the code that
    // hides or disables a field later finds its label by that link. Without a button the field
    // also takes the button's column.
    auto addRow = [&](const QString &caption, QWidget *field, QWidget *button = nullptr) {
        auto *label = new QLabel(caption, panel);
        label->setBuddy(field);
        grid->addWidget(label, line, 0);
        grid->addWidget(field, line, 1, 1, button ? 1 : 2);
        if (button)
            grid->addWidget(button, line, 2);
        ++line;
    };
    auto picker = [&](const char *name) { return pickerButton(panel, name); };
    ebxAzonosito = textBox(panel, "ebxAzonosito", 20);
    ebxMegnevezes = textBox(panel, "ebxMegnevezes", 60);
    cmbxTipus = new QComboBox(panel);
    cmbxTipus->setObjectName(QStringLiteral("cmbxTipus"));
    // The kind cannot be changed here, yet Felir, currentAccountShown and the property account
    // editor all read it from this box, so it must hold the right entry even though it is
    // disabled.
    cmbxTipus->setEnabled(false);
    ebxFkvszam = textBox(panel, "ebxFkvszam", 12);
    ebxFkvszamButton = picker("ebxFkvszamButton");
    addRow(QStringLiteral("&Azonosító:"), ebxAzonosito);
    addRow(QStringLiteral("M&egnevezés:"), ebxMegnevezes);
    addRow(QStringLiteral("&Típus:"), cmbxTipus);
    // ebxFkvszam is the only account in the title window and the debit side in the variant window.
    // The credit box is created only in the variant window, so code that touches it asks for
    // variant or tests the pointer first.
    if (variant) {
        ebxKFkvszam = textBox(panel, "ebxKFkvszam", 12);
        ebxKFkvszamButton = picker("ebxKFkvszamButton");
        addRow(QStringLiteral("&Főkönyvi szám: &Tartozik"), ebxFkvszam, ebxFkvszamButton);
        addRow(QStringLiteral("&Követel"), ebxKFkvszam, ebxKFkvszamButton);
    } else {
        addRow(QStringLiteral("&Főkönyvi szám:"), ebxFkvszam, ebxFkvszamButton);
    }

    auto *directions = new QGroupBox(QStringLiteral("Mo&zgás irány"), panel);
    directions->setObjectName(QStringLiteral("rgBeki"));
    auto *directionLayout = new QHBoxLayout(directions);
    // The order of these three buttons stands for the letters K, B and M of BEKI_TIPUS; fill and
    // Felir both go by the index. The object names stay the same although ApplyKind changes the
    // captions with the kind.
    const char *directionNames[] = {"rbTerheles", "rbJovairas", "rbAltalanos"};
    const char *directionCaptions[] = {"Ter&helés", "&Jóváírás", "Álta&lános"};
    for (int i = 0; i < 3; ++i) {
        auto *button = new QRadioButton(QString::fromUtf8(directionCaptions[i]), directions);
        button->setObjectName(QString::fromLatin1(directionNames[i]));
        directionLayout->addWidget(button);
        directionButtons << button;
    }
    directionButtons.at(2)->setEnabled(false);
    grid->addWidget(directions, line++, 0, 1, 3);

    clbxDimenziok = new QListWidget(panel);
    clbxDimenziok->setObjectName(QStringLiteral("clbxDimenziok"));
    clbxDimenziok->setMaximumHeight(110);
    addRow(QStringLiteral("&Dimenziók:"), clbxDimenziok);
    // Only the title window gets the panel for fixed dimension values. In the variant window
    // fixedPanel stays unset, which makes BuildFixedDimensions return at once. The scroll area
    // joins the layout later, in addPropertySides.
    if (!variant) {
        fixedScroll = new QScrollArea(panel);
        fixedScroll->setObjectName(QStringLiteral("sbDimErtekek"));
        fixedScroll->setWidgetResizable(true);
        fixedScroll->setMaximumHeight(110);
        fixedPanel = new QWidget(fixedScroll);
        // Constructed with the panel as parent, the layout installs itself there;
        // BuildFixedDimensions fetches it back and relies on its being a grid layout.
        new QGridLayout(fixedPanel);
        fixedScroll->setWidget(fixedPanel);
    }

    auto *correcting = new QGroupBox(QStringLiteral("Korigálandó jogcim főkönyvi száma"), panel);
    auto *correctingLayout = new QGridLayout(correcting);
    ebxModejogcim = textBox(correcting, "ebxModejogcim", 20);
    ebxModeFkvszam = textBox(correcting, "ebxModeFkvszam", 12);
    ebxModejogcimButton = NamedButton(correcting, "ebxModejogcimButton", QStringLiteral("..."));
    ebxModeFkvszamButton = NamedButton(correcting, "ebxModeFkvszamButton", QStringLiteral("..."));
    auto *titleLabel = new QLabel(QStringLiteral("&Jogcim"), correcting);
    titleLabel->setBuddy(ebxModejogcim);
    auto *accountLabel = new QLabel(QStringLiteral("Fk&v szám:"), correcting);
    accountLabel->setBuddy(ebxModeFkvszam);
    correctingLayout->addWidget(titleLabel, 0, 0);
    correctingLayout->addWidget(ebxModejogcim, 0, 1);
    correctingLayout->addWidget(ebxModejogcimButton, 0, 2);
    correctingLayout->addWidget(accountLabel, 0, 3);
    correctingLayout->addWidget(ebxModeFkvszam, 0, 4);
    correctingLayout->addWidget(ebxModeFkvszamButton, 0, 5);
    grid->addWidget(correcting, line++, 0, 1, 3);

    memo = new QPlainTextEdit(panel);
    memo->setObjectName(QStringLiteral("memo"));
    memo->setMaximumHeight(44);
    addRow(QStringLiteral("Megjegy&zés"), memo);
    addLinks(panel, grid, line);

    auto *flags = new QGridLayout;
    chbNoKonyv = flagBox(panel, "chbNoKonyv", QStringLiteral("Nem könyvelendő jogcím"));
    chbTargyi = flagBox(panel, "chbTargyi", QStringLiteral("Tárgyi eszközt módosítja"));
    chbNotCostcover = flagBox(panel, "chbNotCostcover", QStringLiteral("Költséghelyet nem küld könyvelésbe"));
    chbNyito = flagBox(panel, "chbNyito", QStringLiteral("&Nyitó"));
    chbUtolagos = flagBox(panel, "chbUtolagos", QStringLiteral("&Utólagos elszámolásra"));
    chbSzlatValaszthat = flagBox(panel, "chbSzlatValaszthat", QStringLiteral("&Számlát választhat"));
    // This box has three answers, stored as nothing, y and k, for cleared, partly ticked and
    // ticked. It has to be read with checkState(), because isChecked() is also true for the partly
    // ticked state.
    chbSzlatValaszthat->setTristate(true);
    chbSystemCode = flagBox(panel, "chbSystemCode", QStringLiteral("Bizonylatrögzítéskor választható"));
    chbSystemCode->setChecked(true);
    chbHatosagiDij = flagBox(panel, "chbHatosagiDij", QStringLiteral("Hatósági díj, nem számlázható"));
    chbOsszevon = flagBox(panel, "chbOsszevon", QStringLiteral("Össze kell vonni a régi kóddal (az új marad meg)"));
    chbTermtype = flagBox(panel, "chbTermtype", QStringLiteral("Mellékköltség"));
    chbNcarClaim = flagBox(panel, "chbNcarClaim", QStringLiteral("UGK visszatérítési igény rögzíthető"));
    chbUcarClaim = flagBox(panel, "chbUcarClaim", QStringLiteral("Használt jármű visszaigénylés rögzíthető"));
    chbTermekErt = flagBox(panel, "chbTermekErt", QStringLiteral("Termék értékesítés"));
    const QList<QCheckBox *> boxes{chbNoKonyv,     chbTargyi,    chbNotCostcover, chbNyito,     chbUtolagos,
                                   chbSzlatValaszthat, chbSystemCode, chbHatosagiDij, chbOsszevon, chbTermtype,
                                   chbNcarClaim,   chbUcarClaim, chbTermekErt};
    for (int i = 0; i < boxes.size(); ++i)
        flags->addWidget(boxes.at(i), i / 3, i % 3);
    grid->addLayout(flags, line++, 0, 1, 3);

    // Has to follow the flags and the dimension list: it looks up the last line of the one and the
    // grid position of the other.
    addPropertySides(panel, grid, flags, line);

    auto *currentAccount = new QGroupBox(QStringLiteral("Folyószámlatipus"), panel);
    currentAccount->setObjectName(QStringLiteral("rgVevoSzall"));
    // The group is only a display. Its choice follows from the ledger account through
    // followCurrentAccountKind; the buttons stand in the order customer, supplier, neither, and
    // are addressed by index 0, 1 and 2.
    currentAccount->setEnabled(false);
    auto *currentLayout = new QHBoxLayout(currentAccount);
    for (const char *caption : {"Vevő", "Szállító", "Egyik sem"}) {
        auto *button = new QRadioButton(QString::fromUtf8(caption), currentAccount);
        currentLayout->addWidget(button);
        currentAccountButtons << button;
    }
    grid->addWidget(currentAccount, line++, 0, 1, 3);

    // btn_Ok and btn_Cancel are filled in by this call, so nothing may touch them earlier.
    LayOutEditDialog(this, panel, btn_Ok, btn_Cancel);
    btn_Ok->setText(QStringLiteral("&OK"));
    connect(btn_Ok, &QPushButton::clicked, this, &Tfrm_Jogcimek_Karb_INSUPD::btnOkClick);

    fill();
    if (variant) {
        // The variant kinds have neither dimensions nor a correcting title, nor the invoice,
        // bank and cash flags.
        for (QWidget *w : std::initializer_list<QWidget *>{clbxDimenziok, correcting, chbNoKonyv, chbNyito, chbUtolagos,
                                                           chbSzlatValaszthat, chbHatosagiDij, chbTermtype,
                                                           chbNcarClaim, chbUcarClaim, chbTermekErt, ebxELABEjogcim,
                                                           ebxELABEjogcimButton, lcbWitype, lcbAfakod}) {
            w->setVisible(false);
            for (QLabel *label : panel->findChildren<QLabel *>())
                if (label->buddy() == w)
                    label->setVisible(false);
        }
        // For the variant window this depends on the kind selected in cmbxTipus, so it works only
        // after fill().
        currentAccount->setVisible(currentAccountShown());
        connect(ebxKFkvszam, &QLineEdit::editingFinished, this, [this] {
            // editingFinished comes on Enter as well as on leaving the box. On Enter the box still
            // has the focus and keyPressEvent makes the check, so here only a real leaving counts,
            // and not one caused by the window closing.
            if (ebxKFkvszam->hasFocus() || !isVisible())
                return;
            CheckAccount(ebxKFkvszam, true);
        });
        connect(ebxKFkvszamButton, &QPushButton::clicked, this, [this] { pickAccount(ebxKFkvszam); });
    }

    // The handlers catch the index and not the entry itself, because EditPropertyAccounts looks up
    // the side in the list. The toggled signal also comes when RefreshPropertyAccounts sets a
    // tick, so the panels follow the stored accounts without a further call.
    for (int i = 0; i < propertySides.size(); ++i) {
        connect(propertySides.at(i).box, &QCheckBox::toggled, this, [this] { showPropertyPanels(); });
        connect(propertySides.at(i).edit, &QPushButton::clicked, this, [this, i] { EditPropertyAccounts(i); });
    }
    if (mode == QLatin1String("U")) {
        // The id is the key under which the procedure gets the changes, so it cannot be edited.
        ebxAzonosito->setEnabled(false);
        connect(ebxFkvszam, &QLineEdit::editingFinished, this, [this] {
            if (ebxFkvszam->hasFocus() || !isVisible())
                return;
            CheckAccount(ebxFkvszam, true);
        });
        // The correcting account has no use for the K_UGYLET entry that the title's own account
        // accepts, hence the false.
        connect(ebxModeFkvszam, &QLineEdit::editingFinished, this, [this] {
            if (ebxModeFkvszam->hasFocus() || !isVisible())
                return;
            CheckAccount(ebxModeFkvszam, false);
        });
        connect(ebxFkvszamButton, &QPushButton::clicked, this, [this] { pickAccount(ebxFkvszam); });
        connect(ebxModeFkvszamButton, &QPushButton::clicked, this, [this] { pickAccount(ebxModeFkvszam); });
        connect(ebxModejogcimButton, &QPushButton::clicked, this, [this] { pickCorrectingTitle(); });
        connect(ebxELABEjogcimButton, &QPushButton::clicked, this, [this] { pickElabeTitle(); });
        connect(ce_ktsButton, &QPushButton::clicked, this, [this] { pickCostCentre(false); });
        // Typing a cost centre drops the one held; leaving the box looks the typed one up.
        connect(ce_kts, &QLineEdit::textEdited, this, [this] { costCentreId.clear(); });
        // A lookup is needed only for text that was typed and not yet resolved. pickCostCentre
        // sets the name by setText, which does not emit textEdited, so the id it has just stored
        // is not cleared again and this handler leaves it alone.
        connect(ce_kts, &QLineEdit::editingFinished, this, [this] {
            if (ce_kts->hasFocus() || !isVisible() || !costCentreId.isEmpty() || ce_kts->text().trimmed().isEmpty())
                return;
            pickCostCentre(true);
        });
        connect(ce_regiButton, &QPushButton::clicked, this, [this] { pickReplacedTitle(); });
        btn_Ok->setEnabled(!KMMasterDataLocked(false));
    } else {
        btn_Ok->setVisible(false);
        SoftEnableChildren(false, panel);
    }
    resize(900, 640);
}

// Builds one side, N, in the title window and two, T and K, in the variant window. The debit side
// is always first and the credit side last, and Felir relies on this when it reads first() and
// last(). The grid must already hold clbxDimenziok, and line is moved on only for the variant
// window, where a new grid line is used.
void Tfrm_Jogcimek_Karb_INSUPD::addPropertySides(QWidget *panel, QGridLayout *grid, QGridLayout *flags, int &line)
{
    struct SideLayout
    {
        // The last three members name the columns of the title's row from which the side's
        // dimensions, column name and table name are read; the credit side has columns of its own.
        const char *side, *boxName, *caption, *label, *gridName, *editName, *dims, *col, *table;
    };
    const QList<SideLayout> sideLayouts =
        variant ? QList<SideLayout>{{"T", "ChB_alternativ", "Tulajdonság függő főkönyvi számok", "&Tartozik",
                                   "DBGrid_T_alternativ", "Btn_T_alter_szerk", "K_FKV_DIMENZIOK",
                                   "DIM_COLNAME", "DIM_TABLENAME"},
                                  {"K", "ChB_K_alternativ", "Tulajdonság függő főkönyvi számok", "&Követel",
                                   "DBGrid_K_alternativ", "Btn_K_alter_szerk", "K_JOGC_K_DIMENZIOK",
                                   "K_DIM_COLNAME", "K_DIM_TABLENAME"}}
                : QList<SideLayout>{{"N", "ChB_alternativ", "Tulajdonság függő főkönyvi számo&k", nullptr,
                                   "DBGrid_alternativ", "Btn_alter_szerk", "K_FKV_DIMENZIOK", "DIM_COLNAME",
                                   "DIM_TABLENAME"}};
    auto *sidesLayout = new QHBoxLayout;
    for (const SideLayout &layout : sideLayouts) {
        TPropertySide side;
        side.side = QString::fromLatin1(layout.side);
        auto *column = new QVBoxLayout;
        side.box = flagBox(panel, layout.boxName, QString::fromUtf8(layout.caption));
        // The title window's box takes the free place after its flags, so that the window
        // stays within a small screen while the panel is hidden.
        if (variant)
            column->addWidget(side.box);
        else
            flags->addWidget(side.box, flags->rowCount() - 1, 1, 1, 2);
        side.panel = new QWidget(panel);
        side.panel->setObjectName(QString::fromLatin1(layout.gridName) + QStringLiteral("Panel"));
        auto *panelLayout = new QHBoxLayout(side.panel);
        panelLayout->setContentsMargins(0, 0, 0, 0);
        side.grid = NewPropertyAccountGrid(side.panel, layout.gridName);
        side.grid->setMaximumHeight(90);
        // The filter brings Ins, Ctrl+Enter and Del from the grid to eventFilter, which acts on
        // them for the title window's grid.
        side.grid->installEventFilter(this);
        if (layout.label) {
            auto *label = new QLabel(QString::fromUtf8(layout.label), side.panel);
            label->setBuddy(side.grid);
            panelLayout->addWidget(label);
        }
        panelLayout->addWidget(side.grid, 1);
        side.edit = NamedButton(side.panel, layout.editName, QStringLiteral("&Szerkesztés"));
        panelLayout->addWidget(side.edit, 0, Qt::AlignTop);
        column->addWidget(side.panel);
        sidesLayout->addLayout(column);
        side.dimensions = row.value(QString::fromLatin1(layout.dims)).toString();
        side.colName = row.value(QString::fromLatin1(layout.col)).toString();
        side.tableName = row.value(QString::fromLatin1(layout.table)).toString();
        // This tick is provisional: when the window is shown, RefreshPropertyAccounts sets it by
        // whether the side really has accounts.
        side.box->setChecked(variant || flagSet(row, "ALTERNATIV_ENABLED", true));
        propertySides << side;
    }
    if (variant) {
        grid->addLayout(sidesLayout, line++, 0, 1, 3);
    } else {
        // The title window's panel stands beside the dimension list, so that showing it
        // keeps the window within a small screen.
        int row = 0, column = 0, rows = 0, columns = 0;
        // The position has to be read before the list is taken out of the grid; the shared layout
        // then goes into the same cells, next to the label already there. The local row declared
        // for this hides the member row inside the block.
        grid->getItemPosition(grid->indexOf(clbxDimenziok), &row, &column, &rows, &columns);
        grid->removeWidget(clbxDimenziok);
        auto *beside = new QHBoxLayout;
        beside->addWidget(clbxDimenziok, 1);
        beside->addWidget(fixedScroll, 1);
        beside->addLayout(sidesLayout, 2);
        grid->addLayout(beside, row, column, rows, columns);
    }
    // The toggled signal is not connected yet at this point, so the ticks just set must be carried
    // over to the panels by hand.
    showPropertyPanels();
}

void Tfrm_Jogcimek_Karb_INSUPD::showPropertyPanels()
{
    for (const TPropertySide &side : std::as_const(propertySides))
        side.panel->setVisible(side.box->isChecked());
}

void Tfrm_Jogcimek_Karb_INSUPD::RefreshPropertyAccounts()
{
    // The accounts are looked up by the id in the box, so fill() must have run. Ticking a box here
    // shows or hides its panel through the toggled signal. After an error the sides not reached
    // keep their ticks.
    const QString id = ebxAzonosito->text().trimmed();
    try {
        for (const TPropertySide &side : std::as_const(propertySides))
            side.box->setChecked(FillPropertyAccountGrid(side.grid, id, side.side) > 0);
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
}

void Tfrm_Jogcimek_Karb_INSUPD::EditPropertyAccounts(int sideIndex)
{
    // The title is saved first, with all of Felir's checks and messages, and the account editor
    // opens only if that succeeds. Cancelling the title window afterwards does not take this save
    // back.
    if (!Felir())
        return;
    mode = QStringLiteral("U");
    // A reference, so that the result lands in the list. The three texts taken over below are only
    // held in memory; the next Felir passes them on to the procedure.
    TPropertySide &side = propertySides[sideIndex];
    TForm_jogcim_alternativ accounts(this);
    accounts.dimensionText = side.dimensions;
    accounts.titleId = ebxAzonosito->text().trimmed().left(20);
    accounts.kindNumber = cmbxTipus->currentData().toInt();
    accounts.side = side.side;
    accounts.fromVariant = variant;
    if (accounts.exec() == QDialog::Accepted) {
        side.dimensions = accounts.dimensionText;
        side.colName = accounts.colName;
        side.tableName = accounts.tableName;
    }
    // Runs after a cancel too, so the grids and ticks show what is stored at that moment.
    RefreshPropertyAccounts();
}

void Tfrm_Jogcimek_Karb_INSUPD::deletePropertyAccount()
{
    // Only the title window comes here, and it has a single side, so first() is that side.
    const TPropertySide &side = propertySides.first();
    if (!DeletePropertyAccount(this, side.grid))
        return;
    // The grid has to be refilled before its rows are counted in the next step. The dimension list
    // opens for changes only once no property account is left.
    RefreshPropertyAccounts();
    clbxDimenziok->setEnabled(side.grid->rowCount() == 0);
}

void Tfrm_Jogcimek_Karb_INSUPD::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The first filling of the property grids happens here and not in the constructor; it sets the
    // provisional ticks right.
    RefreshPropertyAccounts();
}

bool Tfrm_Jogcimek_Karb_INSUPD::eventFilter(QObject *watched, QEvent *event)
{
    // Del clears a fixed dimension value; Left, and Right with two columns, swap its columns.
    if (event->type() == QEvent::KeyPress && mode == QLatin1String("U")) {
        const int key = static_cast<const QKeyEvent *>(event)->key();
        // The list is searched anew for each key because BuildFixedDimensions replaces the boxes.
        // Returning true keeps the key from the combo box, which would otherwise move its own
        // selection.
        for (TFixedDimension &fixed : fixedDimensions)
            if (watched == fixed.box) {
                if (key == Qt::Key_Delete) {
                    fixed.box->setCurrentIndex(0);
                    return true;
                }
                // With a single column Left still changes the sort order, while Right goes on to
                // the combo box. Refilling the box leaves the entry itself in place, so the
                // reference stays valid.
                if (key == Qt::Key_Left || (key == Qt::Key_Right && fixed.shown.size() == 2)) {
                    SwapFixedDimensionColumns(fixed);
                    return true;
                }
            }
    }
    // The title window's grid: Ins and Ctrl+Enter edit, Del deletes; only while modifying.
    if (!variant && event->type() == QEvent::KeyPress && !propertySides.isEmpty() &&
        watched == propertySides.first().grid) {
        const auto *key = static_cast<const QKeyEvent *>(event);
        // The main Enter key and the one on the number pad arrive as different key codes.
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool edit = key->key() == Qt::Key_Insert || (enter && (key->modifiers() & Qt::ControlModifier));
        // The keys are swallowed in view mode as well; they just do nothing there.
        if (edit || key->key() == Qt::Key_Delete) {
            if (mode == QLatin1String("U")) {
                if (edit)
                    EditPropertyAccounts(0);
                else
                    deletePropertyAccount();
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Tfrm_Jogcimek_Karb_INSUPD::fill()
{
    // The kind is the title's booking category, shown by its translated description; a row
    // without one is taken by its kind letter.
    const int category = row.value(QStringLiteral("BOOKING_CATEGORY")).toInt();
    // A row with no booking category and the letter L gets kind 3 from KindNumber; a category
    // above 0 wins over the letter.
    const int kind = category > 0 ? category : KindNumber(row.value(QStringLiteral("K_JOGC_TIPUS")).toString());
    cmbxTipus->addItem(QString(), 0);
    for (const QVariantMap &c : RegisterQueryRows(
             QStringLiteral("select b.booking_category_id, p.description from booking_category b left join params_name "
                            "p on p.table_id = 'BOOKING_CATEGORY' and p.lang_id = :plang and p.record_id = "
                            "b.booking_category_id order by b.booking_category_id"),
             {{QStringLiteral("plang"), RegisterLanguageId()}}))
        cmbxTipus->addItem(c.value(QStringLiteral("DESCRIPTION")).toString(),
                           c.value(QStringLiteral("BOOKING_CATEGORY_ID")).toInt());
    // A kind that the category list lacks gets an entry of its own. Without it findData would give
    // -1, the box would have no current entry, and Felir would derive the kind letter from 0.
    if (cmbxTipus->findData(kind) < 0)
        cmbxTipus->addItem(AccountingTitleKindText(row.value(QStringLiteral("K_JOGC_TIPUS")).toString()), kind);
    cmbxTipus->setCurrentIndex(cmbxTipus->findData(kind));
    ebxAzonosito->setText(row.value(QStringLiteral("K_JOGC_ID")).toString());
    ebxMegnevezes->setText(row.value(QStringLiteral("K_JOGC_MEGNEVEZES")).toString());
    ebxFkvszam->setText(row.value(QStringLiteral("K_JOGC_FKVSZAM")).toString());
    if (ebxKFkvszam)
        ebxKFkvszam->setText(row.value(QStringLiteral("K_JOGC_FKVSZAM_K")).toString());
    const QString direction = row.value(QStringLiteral("BEKI_TIPUS")).toString().trimmed().toUpper();
    const int directionAt = QStringLiteral("KBM").indexOf(direction);
    // The size test is needed because indexOf finds an empty string at 0, so a row without a
    // direction would tick the first button. K, B and M tick the buttons 0, 1 and 2.
    if (direction.size() == 1 && directionAt >= 0)
        directionButtons.at(directionAt)->setChecked(true);
    // The rows are kept because BuildFixedDimensions later finds a dimension's table and id kind
    // in them by DIM_ID, without asking the database again.
    postingDimensions =
        RegisterQueryRows(QStringLiteral("select d.dim_id, nvl(p.description, d.megnevezes) megnevezes, d.tablanev, "
                                         "d.id_tipus, d.id_oszlop, d.oszlop_nev1, d.oszlop_nev2 from dimenzio_leiro d "
                                         "left join params_name p on p.table_id = 'DIMENZIO_LEIRO' and p.lang_id = "
                                         ":plang and p.record_id = d.dim_id where d.dim_status = 'E' and d.fo_tipus = "
                                         "'2' and d.jogcim is null order by d.dim_id"),
                          {{QStringLiteral("plang"), RegisterLanguageId()}});
    for (const QVariantMap &dimension : std::as_const(postingDimensions)) {
        auto *item = new QListWidgetItem(dimension.value(QStringLiteral("MEGNEVEZES")).toString().remove(u'&'),
                                         clbxDimenziok);
        item->setData(Qt::UserRole, dimension.value(QStringLiteral("DIM_ID")).toInt());
        // The three states stand for the letters N, L and K of the dimension text: cleared, partly
        // ticked and ticked.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsUserTristate);
        item->setCheckState(Qt::Unchecked);
    }
    // The ticks are loaded before itemChanged is connected below; otherwise each tick set here
    // would rebuild all the value editors.
    LoadDimensions(row.value(QStringLiteral("K_JOGC_DIMENZIOK")).toString());
    if (!variant) {
        BuildFixedDimensions();
        // A change of the ticks builds the editors anew with the title's stored values.
        connect(clbxDimenziok, &QListWidget::itemChanged, this, [this] { BuildFixedDimensions(); });
    }
    ebxModejogcim->setText(row.value(QStringLiteral("MODE_JOGC_ID")).toString());
    ebxModeFkvszam->setText(row.value(QStringLiteral("MODE_FKV_SZAM")).toString());
    memo->setPlainText(row.value(QStringLiteral("MEMO")).toString());
    setDate(deValidFrom, row.value(QStringLiteral("VALID_DATE_FROM")));
    setDate(deValidTo, row.value(QStringLiteral("VALID_DATE_TO")));
    chbNoKonyv->setChecked(flagSet(row, "NO_KONYV", true));
    chbTargyi->setChecked(flagSet(row, "TARGYI", true));
    chbNotCostcover->setChecked(flagSet(row, "NOT_COSTCOVER_TO_BOOK", false));
    chbNyito->setChecked(flagSet(row, "NYITO", false));
    chbUtolagos->setChecked(flagSet(row, "UTOLAGOS_ELSZAM", false));
    chbHatosagiDij->setChecked(flagSet(row, "HATOSAGI_DIJ", false));
    chbOsszevon->setChecked(flagSet(row, "OSSZEVON", true));
    chbTermtype->setChecked(flagSet(row, "TERMTYPE", false));
    chbNcarClaim->setChecked(flagSet(row, "NCARCLAIMDIVIDE", false));
    chbUcarClaim->setChecked(flagSet(row, "UCARCLAIMDIVIDE", false));
    chbTermekErt->setChecked(flagSet(row, "TERMEK_ERT", false));
    // The order F, P, F_OUT, P_OUT is fixed: EditTitleReferences shows its four boxes in it and
    // Felir sends the ids by index.
    for (const char *column : {"REF_ID_F", "REF_ID_P", "REF_ID_F_OUT", "REF_ID_P_OUT"})
        referenceIds << row.value(QString::fromLatin1(column)).toString();
    const QString choose = row.value(QStringLiteral("SZLAT_VALASZTHAT")).toString().trimmed();
    chbSzlatValaszthat->setCheckState(choose == QLatin1String("y")   ? Qt::PartiallyChecked
                                      : choose == QLatin1String("k") ? Qt::Checked
                                                                     : Qt::Unchecked);
    // The box shows the reverse of the column: a stored y means the title cannot be chosen, so the
    // box is cleared, and Felir sends y only for a cleared box.
    chbSystemCode->setChecked(row.value(QStringLiteral("SYSTEM_CODE")).toString().trimmed() != QLatin1String("y"));
    followCurrentAccountKind(row.value(QStringLiteral("VEVO_SZALL")).toString().trimmed().toUpper());
    fillLinks();
    // Comes last, because it adjusts the captions and the visibility of controls that have been
    // filled above.
    ApplyKind(kind);
}

QString Tfrm_Jogcimek_Karb_INSUPD::TitleColumnOf(const QString &table)
{
    // Gives the title's column in which a fixed value of the given dimension table is kept. Felir
    // forms the procedure's parameter from it, so K_GK_MARKA leads to K_GKMARKA_ID and on to
    // pK_GKMARKA_ID. A table that is not listed gives an empty string, and its dimension gets no
    // value editor.
    static const QList<QPair<const char *, const char *>> columns{
        {"K_KOLTSEGHELY", "K_KTG_ID"},     {"K_GK_MARKA", "K_GKMARKA_ID"},     {"K_MAIN_GK_MARKA", "K_MAIN_GKMARKA_ID"},
        {"K_AFAKODOK", "K_AFAKOD_ID"},     {"K_CIKKCSOPORT", "K_CIKKCS_ID"},   {"K_KESZLETTIPUS", "K_KESZLTIP_ID"},
        {"K_UGYLET_TIPUS", "K_UGYLTIP_ID"}, {"K_UGYLET", "K_UGYLET_ID"},      {"B_KOLTSEGHELY", "K_KTG_ID_BELSO"},
        {"K_BIZONYLATTIPUS", "K_BIZTIP_ID"}};
    const QString upper = table.trimmed().toUpper();
    for (const auto &c : columns)
        if (upper == QLatin1String(c.first))
            return QString::fromLatin1(c.second);
    return QString();
}

void Tfrm_Jogcimek_Karb_INSUPD::BuildFixedDimensions()
{
    if (!fixedPanel)
        return;
    auto *layout = static_cast<QGridLayout *>(fixedPanel->layout());
    // takeAt hands the layout item over to the caller, so both the widget and the item have to be
    // deleted here; a layout item does not own its widget.
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The entries still point to the boxes just deleted, and eventFilter, Felir and the sorting
    // all go through this list, so it is emptied together with them.
    fixedDimensions.clear();
    try {
        for (int i = 0; i < clbxDimenziok->count(); ++i) {
            const QListWidgetItem *item = clbxDimenziok->item(i);
            // Ticked and partly ticked dimensions both get a value editor.
            if (item->checkState() == Qt::Unchecked)
                continue;
            const int dimId = item->data(Qt::UserRole).toInt();
            const auto found = std::find_if(postingDimensions.cbegin(), postingDimensions.cend(),
                                            [dimId](const QVariantMap &d) { return d.value(QStringLiteral("DIM_ID")).toInt() == dimId; });
            if (found == postingDimensions.cend())
                continue;
            TFixedDimension editor;
            editor.dimId = dimId;
            editor.idKind = found->value(QStringLiteral("ID_TIPUS")).toString().trimmed().left(1).toUpper();
            editor.table = found->value(QStringLiteral("TABLANEV")).toString().trimmed();
            editor.column = TitleColumnOf(editor.table);
            // A date dimension has no value table to fix a value from.
            if (editor.column.isEmpty())
                continue;
            const TDimensionValueList list = DimensionValueList(*found, true);
            auto *label = new QLabel(found->value(QStringLiteral("MEGNEVEZES")).toString().remove(u'&') +
                                         QStringLiteral(": "),
                                     fixedPanel);
            editor.box = new QComboBox(fixedPanel);
            editor.box->setObjectName(QStringLiteral("dimFix%1").arg(dimId));
            FillDimensionValueBox(editor.box, list);
            editor.shown = list.shown;
            editor.rows = list.rows;
            // findData gives -1 for a stored value that is not in the list; qMax turns this into
            // entry 0, the same one Del selects.
            editor.box->setCurrentIndex(qMax(0, editor.box->findData(row.value(editor.column).toString())));
            editor.box->installEventFilter(this);
            label->setBuddy(editor.box);
            // A grid layout does not lower its row count when items are taken out, so after a
            // rebuild the new editors go into rows below the old ones.
            const int line = layout->rowCount();
            layout->addWidget(label, line, 0);
            layout->addWidget(editor.box, line, 1);
            fixedDimensions << editor;
        }
    } catch (const std::exception &) {
        // One failing value list ends the loop with a single message; the editors built before it
        // stay.
        AppMessageDlg(GetLangText(9001716, QStringLiteral("Hiba a dimenziók felépítésekor!")), mtError, mbOK);
    }
    layout->setRowStretch(layout->rowCount(), 1);
    // Newly made boxes are enabled, so outside modify mode they have to be disabled after each
    // build.
    if (mode != QLatin1String("U"))
        SoftEnableChildren(false, fixedPanel);
}

void Tfrm_Jogcimek_Karb_INSUPD::SwapFixedDimensionColumns(TFixedDimension &fixed)
{
    // The presses are counted for each dimension on its own. With two columns shown, the column
    // order turns on each press together with the sort order, so the column sorted by also moves
    // to the front.
    if (fixed.shown.size() == 2)
        fixed.shown.swapItemsAt(0, 1);
    // The second name on the first press, the first on the next, and so on.
    const QString order = ++fixed.presses % 2 == 1 ? QStringLiteral("NAME2") : QStringLiteral("NAME1");
    // If the rows have no second name, sorting stays with NAME1 on each press; the first row is
    // taken as the pattern for all.
    const QString by = fixed.rows.isEmpty() || fixed.rows.first().contains(order) ? order : QStringLiteral("NAME1");
    // The session's collator compares by the rules of the user's language, not by character code,
    // and the stable sort leaves rows with equal names in their present order.
    std::stable_sort(fixed.rows.begin(), fixed.rows.end(), [&by](const QVariantMap &a, const QVariantMap &b) {
        return qiro::SessionCollator().compare(a.value(by).toString(), b.value(by).toString()) < 0;
    });
    // The selected value is noted before clearing and looked up by its data afterwards, because
    // its index is different in the new order.
    const QString current = fixed.box->currentData().toString();
    fixed.box->clear();
    FillDimensionValueBox(fixed.box, TDimensionValueList{fixed.rows, fixed.shown});
    fixed.box->setCurrentIndex(qMax(0, fixed.box->findData(current)));
    fixed.box->showPopup();
}

void Tfrm_Jogcimek_Karb_INSUPD::addLinks(QWidget *panel, QGridLayout *grid, int &line)
{
    auto *links = new QGridLayout;
    // Each group takes three columns, starting at 0, 3 or 6: label, field and button. A field
    // without a button spans both remaining columns, so the groups stay aligned from line to line.
    auto place = [&](int at, int column, const QString &caption, QWidget *field, QWidget *button) {
        auto *label = new QLabel(caption, panel);
        label->setBuddy(field);
        links->addWidget(label, at, column);
        links->addWidget(field, at, column + 1, 1, button ? 1 : 2);
        if (button)
            links->addWidget(button, at, column + 2);
    };
    auto picker = [&](const char *name) { return pickerButton(panel, name); };
    ebxELABEjogcim = textBox(panel, "ebxELABEjogcim", 90);
    // The box shows the id and the name together, so it cannot be typed into or read back; the id
    // itself is held in elabeId, and that is what gets saved.
    ebxELABEjogcim->setReadOnly(true);
    ebxELABEjogcimButton = picker("ebxELABEjogcimButton");
    ce_kts = textBox(panel, "ce_kts", 60);
    ce_ktsButton = picker("ce_ktsButton");
    lcbWitype = new QComboBox(panel);
    lcbWitype->setObjectName(QStringLiteral("lcbWitype"));
    lcbAfakod = new QComboBox(panel);
    lcbAfakod->setObjectName(QStringLiteral("lcbAfakod"));
    ce_regi = textBox(panel, "ce_regi", 20);
    // Read-only for the same reason: the box shows the title's id, while oldGuid holds the guid
    // that is stored.
    ce_regi->setReadOnly(true);
    ce_regiButton = picker("ce_regiButton");
    deValidFrom = dateBox(panel, "deValidFrom");
    deValidTo = dateBox(panel, "deValidTo");
    // Three pairs a line keep the window within a small screen.
    place(0, 0, QStringLiteral("ELÁBÉ jogcíme:"), ebxELABEjogcim, ebxELABEjogcimButton);
    place(0, 3, QStringLiteral("Kts"), ce_kts, ce_ktsButton);
    place(0, 6, QStringLiteral("Áfa"), lcbAfakod, nullptr);
    place(1, 0, QStringLiteral("Érvényesség kezdete:"), deValidFrom, nullptr);
    place(1, 3, QStringLiteral("Érvényesség vége:"), deValidTo, nullptr);
    place(1, 6, QStringLiteral("Munkalap tételtípus"), lcbWitype, nullptr);
    place(2, 0, QStringLiteral("Melyik kódot váltja ki:"), ce_regi, ce_regiButton);
    for (int column : {1, 4, 7})
        links->setColumnStretch(column, 1);
    grid->addLayout(links, line++, 0, 1, 3);
}

void Tfrm_Jogcimek_Karb_INSUPD::fillLinks()
{
    // None is 0 in both lists.
    lcbWitype->addItem(QString(), 0);
    for (const QVariantMap &type : RegisterQueryRows(
             QStringLiteral("select w.witype_id, nvl(p.description, w.code) name from workitem_type w left join "
                            "params_name p on p.table_id = 'WORKITEM_TYPE' and p.lang_id = :plang and p.record_id = "
                            "w.witype_id where w.code in ('A', 'H', 'C', 'L') order by w.witype_id"),
             {{QStringLiteral("plang"), RegisterLanguageId()}}))
        lcbWitype->addItem(type.value(QStringLiteral("NAME")).toString(), type.value(QStringLiteral("WITYPE_ID")).toInt());
    lcbAfakod->addItem(QString(), 0);
    for (const QVariantMap &code :
         RegisterQueryRows(QStringLiteral("select k_afakod_id, k_afakod_megnevezes from k_afakodok where status = 'E' "
                                          "order by k_afakod_id")))
        lcbAfakod->addItem(code.value(QStringLiteral("K_AFAKOD_MEGNEVEZES")).toString(),
                           code.value(QStringLiteral("K_AFAKOD_ID")).toInt());
    // A stored item type that the query does not return shows as the empty entry 0, which Felir
    // sends as an empty value. The VAT code in the next line works the same way, and its list has
    // only rows with status E.
    lcbWitype->setCurrentIndex(qMax(0, lcbWitype->findData(row.value(QStringLiteral("WITYPE_ID")).toInt())));
    lcbAfakod->setCurrentIndex(qMax(0, lcbAfakod->findData(row.value(QStringLiteral("K_AFAKOD_ID")).toInt())));

    elabeId = row.value(QStringLiteral("ELABE_JOGC_ID")).toString().trimmed();
    if (!elabeId.isEmpty())
        ebxELABEjogcim->setText(
            elabeId + QStringLiteral(" - ") +
            RegisterQueryRow(QStringLiteral("select k_jogc_megnevezes from k_jogcimek where k_jogc_id = :pid"),
                             {{QStringLiteral("pid"), elabeId}})
                .value(QStringLiteral("K_JOGC_MEGNEVEZES"))
                .toString());
    // The box shows the cost centre's name, but the id in costCentreId is what is saved. The two
    // have to be changed together.
    costCentreId = row.value(QStringLiteral("COSTCOVER_KTG_ID")).toString().trimmed();
    if (!costCentreId.isEmpty())
        ce_kts->setText(RegisterQueryRow(QStringLiteral("select k_ktg_megnevezes from k_koltseghely where k_ktg_id = "
                                                        ":pid"),
                                         {{QStringLiteral("pid"), costCentreId}})
                            .value(QStringLiteral("K_KTG_MEGNEVEZES"))
                            .toString());
    // OLD_JOGC refers to the replaced title by guid and not by id, so the id to show is looked up.
    oldGuid = row.value(QStringLiteral("OLD_JOGC")).toString().trimmed();
    if (!oldGuid.isEmpty())
        ce_regi->setText(RegisterQueryRow(QStringLiteral("select k_jogc_id from k_jogcimek where guid = :pguid"),
                                          {{QStringLiteral("pguid"), oldGuid}})
                             .value(QStringLiteral("K_JOGC_ID"))
                             .toString());
}

void Tfrm_Jogcimek_Karb_INSUPD::pickElabeTitle()
{
    // The choice is limited to titles of kind R and starts at the one now held. After a cancel
    // both the id and the text stay.
    TAccountingTitleChoice request;
    request.owner = this;
    request.kind = QStringLiteral("R");
    request.kindLocked = true;
    request.title.k_jogc_id = elabeId;
    if (!TAccountingServices::SelectAccountingTitle(request))
        return;
    elabeId = request.title.k_jogc_id;
    ebxELABEjogcim->setText(elabeId + QStringLiteral(" - ") + request.title.name);
}

void Tfrm_Jogcimek_Karb_INSUPD::pickCostCentre(bool typed)
{
    // The picker takes an existing id without showing itself: the button offers the whole
    // list, a typed id is looked up.
    QString id = typed ? ce_kts->text().trimmed() : QString(), name;
    // One call serves both ways in: with an empty id it offers the list, with a typed id it
    // resolves it. On success the typed id in the box gives way to the cost centre's name.
    if (!TAccountingServices::SelectCostCentre(this, id, name)) {
        // A typed id that names none is not kept.
        if (typed) {
            costCentreId.clear();
            ce_kts->clear();
        }
        return;
    }
    costCentreId = id;
    ce_kts->setText(name);
}

void Tfrm_Jogcimek_Karb_INSUPD::pickReplacedTitle()
{
    // The link is cleared before the chooser opens, so cancelling it leaves the title without a
    // replaced one. As the box is read-only, this is how the user removes the link. The former id
    // still serves as the starting point, which is why it is read before the box is cleared.
    oldGuid.clear();
    QString id = ce_regi->text().trimmed();
    ce_regi->clear();
    if (!chooseListedTitle(id))
        return;
    ce_regi->setText(id);
    oldGuid = RegisterQueryRow(QStringLiteral("select guid from k_jogcimek where k_jogc_id = :pid"),
                               {{QStringLiteral("pid"), id}})
                  .value(QStringLiteral("GUID"))
                  .toString();
}

bool Tfrm_Jogcimek_Karb_INSUPD::currentAccountShown() const
{
    // In the variant window only kind 6 works with a current account; Felir uses the same answer
    // to decide whether one must be given.
    return !variant || cmbxTipus->currentData().toInt() == 6;
}

void Tfrm_Jogcimek_Karb_INSUPD::followCurrentAccountKind(const QString &kind)
{
    // In the variant window a customer or supplier kind, once there, stays.
    if (variant && (currentAccountButtons.at(0)->isChecked() || currentAccountButtons.at(1)->isChecked()))
        return;
    // V selects customer, S supplier and anything else neither. In the title window each accepted
    // account sets this anew. In the variant window a V from the debit account is not undone by a
    // credit account without a kind.
    currentAccountButtons.at(kind == QLatin1String("V") ? 0 : kind == QLatin1String("S") ? 1 : 2)->setChecked(true);
}

QString Tfrm_Jogcimek_Karb_INSUPD::DimensionText() const
{
    // Starts with forty N and sets a letter for each listed dimension at its id less one: with id
    // 3 ticked and id 5 partly ticked the text begins NNKNL. A dimension that is not in the list
    // goes out as N.
    QString text(kDimensionLength, u'N');
    for (int i = 0; i < clbxDimenziok->count(); ++i) {
        const QListWidgetItem *item = clbxDimenziok->item(i);
        const int at = item->data(Qt::UserRole).toInt() - 1;
        if (at < 0 || at >= kDimensionLength)
            continue;
        text[at] = item->checkState() == Qt::Checked            ? u'K'
                   : item->checkState() == Qt::PartiallyChecked ? u'L'
                                                                : u'N';
    }
    return text;
}

void Tfrm_Jogcimek_Karb_INSUPD::LoadDimensions(const QString &text)
{
    // An empty text changes nothing, so the items keep the cleared state fill() gave them.
    if (text.isEmpty())
        return;
    for (int i = 0; i < clbxDimenziok->count(); ++i) {
        QListWidgetItem *item = clbxDimenziok->item(i);
        const int at = item->data(Qt::UserRole).toInt() - 1;
        // A text shorter than the dimension's place counts as N there. Small letters are accepted
        // too.
        const QChar letter = at >= 0 && at < text.size() ? text.at(at).toUpper() : QChar(u'N');
        item->setCheckState(letter == u'K' ? Qt::Checked : letter == u'L' ? Qt::PartiallyChecked : Qt::Unchecked);
    }
}

void Tfrm_Jogcimek_Karb_INSUPD::ApplyKind(int kind)
{
    // Stands before the switch because it holds for all kinds, including those that leave at the
    // default branch.
    chbNoKonyv->setEnabled(kind == 1 || kind == 3);
    struct Captions
    {
        int ids[3];
        const char *texts[3];
    };
    // The captions belong to the buttons by index, so the same stored letter reads differently by
    // kind: K is the outgoing invoice for kinds 1, 3 and 6, the debit for kind 4 and the expense
    // for kind 5.
    Captions captions{};
    switch (kind) {
    case 1:
    case 3:
        captions = {{9001407, 9001408, 9001409}, {"&Kimenő számla", "&Bejövő számla", "Álta&lános"}};
        break;
    case 4:
        captions = {{9001405, 9001404, 9001406}, {"Ter&helés", "&Jóváírás", "Álta&lános"}};
        break;
    case 5:
        captions = {{9001410, 1000547, 9001412}, {"&Kiadás", "&Bevétel", "Egyé&b"}};
        break;
    case 6:
        captions = {{9001407, 9001408, 9001412}, {"&Kimenő számla", "&Bejövő számla", "Egyé&b"}};
        break;
    default:
        // Other kinds, seen in view mode, keep the controls as they are.
        return;
    }
    for (int i = 0; i < 3; ++i) {
        directionButtons.at(i)->setText(GetLangText(captions.ids[i], QString::fromUtf8(captions.texts[i])));
        // The third, general direction can be picked only for kind 6. For the other kinds it is
        // disabled but still shown, so a stored M remains visible and is saved again.
        directionButtons.at(i)->setEnabled(i < 2 || kind == 6);
    }
    // Hiding a box does not clear it: its state from the row stays, and Felir sends the hidden
    // boxes' values as well, apart from those it blanks for the variant window.
    chbNyito->setVisible(kind == 1);
    if (!variant) {
        for (QWidget *w : std::initializer_list<QWidget *>{ebxELABEjogcim, ebxELABEjogcimButton})
            w->setEnabled(kind == 1 || kind == 3);
        lcbWitype->setVisible(kind == 1);
        for (QLabel *label : findChildren<QLabel *>())
            if (label->buddy() == lcbWitype)
                label->setVisible(kind == 1);
            else if (label->buddy() == ebxELABEjogcim)
                label->setEnabled(kind == 1 || kind == 3);
    }
    for (QCheckBox *box : {chbHatosagiDij, chbTermtype, chbNcarClaim, chbUcarClaim, chbTermekErt})
        box->setVisible(kind == 1);
    chbUtolagos->setVisible(kind == 5);
    chbSzlatValaszthat->setVisible(kind == 4 || kind == 5);
    // The parent of the buttons is the group box, which has no member of its own. In the title
    // window kind 3 has no current account, so the whole group disappears.
    if (kind != 6 && !variant)
        currentAccountButtons.first()->parentWidget()->setVisible(kind != 3);
}

bool Tfrm_Jogcimek_Karb_INSUPD::CheckAccount(QLineEdit *box, bool allowBusinessCode)
{
    const QString typed = box->text().trimmed();
    // An empty account passes, and so does the literal K_UGYLET where it is allowed. Neither of
    // them changes the current account kind.
    if (typed.isEmpty() || (allowBusinessCode && typed == QLatin1String("K_UGYLET")))
        return true;
    try {
        // The typed text is matched as the beginning of a number: 311 is accepted if any account
        // not marked deleted starts with it. With several matches the lowest number supplies the
        // current account kind. A year of 0 switches the year condition off.
        const QVariantMap account = RegisterQueryRow(
            QStringLiteral("select fkv_folyoszamlas from fokonyvi_karton where (:pev = 0 or fkv_ervenyessegiev = "
                           ":pev) and upper(fkv_szamlaszam) like upper(:pnev) || '%' and nvl(fkv_torolt, 'N') <> 'Y' "
                           "order by fkv_szamlaszam"),
            // The variant window takes an account of any year.
            {{QStringLiteral("pev"), variant ? 0 : KMGlobals().workingYear}, {QStringLiteral("pnev"), typed}});
        if (!account.isEmpty()) {
            // Only the accounts the title posts to decide the current account kind; the correcting
            // title's account does not.
            if (box == ebxFkvszam || (variant && box == ebxKFkvszam))
                followCurrentAccountKind(account.value(QStringLiteral("FKV_FOLYOSZAMLAS")).toString());
            return true;
        }
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        // A failed query counts as not accepted, so Felir does not save on an account it could not
        // check.
        return false;
    }
    QApplication::beep();
    AppMessageDlg(GetLangText(9001288, QStringLiteral("Nincs ilyen főkönyvi szám!")), mtWarning, mbOK);
    // The focus goes back to the wrong entry, and the caller must not move it on: keyPressEvent
    // returns at once when this method gives false.
    box->setFocus();
    return false;
}

void Tfrm_Jogcimek_Karb_INSUPD::pickAccount(QLineEdit *target)
{
    TLedgerAccountChoice request;
    request.owner = this;
    // Both pickers start at the title's own account.
    request.account.FKV_SZAMLASZAM = variant ? target->text() : ebxFkvszam->text();
    request.acceptExact = variant;
    request.postableOnly = true;
    if (!TAccountingServices::SelectLedgerAccount(request))
        return;
    // setText does not emit editingFinished, so the picked account's kind is applied right here
    // from the answer and not through CheckAccount.
    target->setText(request.account.FKV_SZAMLASZAM);
    if (target == ebxFkvszam || (variant && target == ebxKFkvszam))
        followCurrentAccountKind(request.account.fkv_folyoszamlas);
}

bool Tfrm_Jogcimek_Karb_INSUPD::chooseListedTitle(QString &id)
{
    // The register's own list (its kind, valid today) is offered, with the sub-breakdowns of
    // a title; the register then stands on the edited title again.
    if (auto *titles = qobject_cast<Tfrm_Jogcimek_Karb *>(parentWidget()); titles && titles->q_list) {
        // The id goes in as the starting point and comes back changed only when a title was
        // chosen. This path is taken when the window was opened from the register itself.
        QString name;
        const bool chosen = ChooseAccountingTitle(this, id, name, titles->q_list.get(), titles->ds.get());
        // The chooser works on the register's own list and moves its focus, so the register is set
        // back after a cancel as well.
        titles->LocateBy(QStringLiteral("K_JOGC_ID"), ebxAzonosito->text().trimmed());
        return chosen;
    }
    // Without the register, the titles of the edited one's kind.
    TAccountingTitleChoice request;
    request.owner = this;
    const QString kind = row.value(QStringLiteral("K_JOGC_TIPUS")).toString().trimmed();
    request.kind = kind.isEmpty() ? QStringLiteral("M") : kind;
    request.kindLocked = true;
    // As in the other path, the present id is the starting point, and a cancel leaves it as it
    // was.
    request.title.k_jogc_id = id;
    if (!TAccountingServices::SelectAccountingTitle(request))
        return false;
    id = request.title.k_jogc_id;
    return true;
}

void Tfrm_Jogcimek_Karb_INSUPD::pickCorrectingTitle()
{
    QString id = ebxModejogcim->text();
    if (!chooseListedTitle(id))
        return;
    ebxModejogcim->setText(id);
    // An account already entered is kept; only an empty box is filled with the chosen title's own
    // account.
    if (ebxModeFkvszam->text().isEmpty())
        ebxModeFkvszam->setText(RegisterQueryRow(QStringLiteral("select k_jogc_fkvszam from k_jogcimek where "
                                                                "k_jogc_id = :pid"),
                                                 {{QStringLiteral("pid"), id}})
                                    .value(QStringLiteral("K_JOGC_FKVSZAM"))
                                    .toString());
}

bool Tfrm_Jogcimek_Karb_INSUPD::Felir()
{
    // Nothing is written outside modify mode. Each failed check below returns false, after its
    // message, so that neither the window closes nor the property account editor opens. The
    // procedure runs only when they have all passed.
    if (mode != QLatin1String("U"))
        return false;
    // A variant title of kind 6 must end up as customer or supplier. The user cannot tick that
    // directly, so the focus goes to the account from which it follows.
    if (variant && currentAccountShown() && currentAccountButtons.at(2)->isChecked()) {
        QApplication::beep();
        AppMessageDlg(GetLangText(9001940, QStringLiteral("Vegyes kontírozású jogcímnél vevő vagy szállító "
                                                          "folyószámlát kell megadni!")),
                      mtWarning, mbOK);
        ebxFkvszam->setFocus();
        return false;
    }
    // The accounts are checked again although leaving a box checks it, because the stored ones may
    // never have been touched and a picked one has not been checked. The second check is the
    // credit account in the variant window and the correcting account in the title window.
    if (!CheckAccount(ebxFkvszam, true) ||
        (variant ? !CheckAccount(ebxKFkvszam, true) : !CheckAccount(ebxModeFkvszam, false)))
        return false;
    const int kind = cmbxTipus->currentData().toInt();
    // Kind 5 gives P. Kind 7 stands on a blank in the table, so it is V in the variant window and
    // a blank otherwise. The size includes the closing zero, hence the minus one: 9 is the last
    // valid kind.
    const QString kindLetter = variant && kind == 7 ? QStringLiteral("V")
                               : kind > 0 && kind < int(sizeof(kKindLetters)) - 1
                                   ? QString(QChar::fromLatin1(kKindLetters[kind]))
                                   : QStringLiteral(" ");
    // Without a ticked button the direction goes out as a blank. The letters are taken by the same
    // button order as in fill().
    QString direction = QStringLiteral(" ");
    for (int i = 0; i < directionButtons.size(); ++i)
        if (directionButtons.at(i)->isChecked())
            direction = QString(QStringLiteral("KBM").at(i));
    if (ebxAzonosito->text().trimmed().isEmpty()) {
        AppMessageDlg(GetLangText(9001280, QStringLiteral("Az azonosító nem lehet üres!")), mtWarning, mbOK);
        ebxAzonosito->setFocus();
        return false;
    }
    if (ebxMegnevezes->text().trimmed().isEmpty()) {
        AppMessageDlg(GetLangText(9001281, QStringLiteral("A megnevezés nem lehet üres!")), mtWarning, mbOK);
        ebxMegnevezes->setFocus();
        return false;
    }
    // With the box ticked, the four linked titles are asked for on each save, including the one
    // before the property account editor. Cancelling there leaves referenceIds as it was and the
    // save goes on. Without the tick the four ids are blanked.
    if (!variant && chbHatosagiDij->isChecked())
        EditTitleReferences(referenceIds);
    else
        referenceIds = QStringList(4, QString());
    const Qt::CheckState choose = chbSzlatValaszthat->checkState();
    const int currentAccount = currentAccountButtons.at(0)->isChecked()   ? 0
                               : currentAccountButtons.at(1)->isChecked() ? 1
                                                                          : 2;
    const QString id = ebxAzonosito->text().trimmed();
    try {
        // The name and the remark go out with the language id they were loaded by. Values the
        // variant window does not show, such as the correcting title and its account, are sent
        // empty, and its dimension text is all N. The first property side fills the general
        // parameters in both windows.
        QList<QPair<QString, QVariant>> params{
            {QStringLiteral("pid"), id},
            {QStringLiteral("pmegnev"), ebxMegnevezes->text()},
            {QStringLiteral("pstatus"), QStringLiteral("E")},
            {QStringLiteral("ptipus"), kindLetter},
            {QStringLiteral("pfkvszamT"), ebxFkvszam->text().trimmed()},
            {QStringLiteral("pfkvszamK"), variant ? ebxKFkvszam->text().trimmed() : QString()},
            {QStringLiteral("pdimenziok"), variant ? QString(kDimensionLength, u'N') : DimensionText()},
            {QStringLiteral("pbeki_tipus"), direction},
            {QStringLiteral("pno_konyv"), flagValue(chbNoKonyv, "Y")},
            {QStringLiteral("ptargyi"), flagValue(chbTargyi, "Y")},
            {QStringLiteral("palternativ_enabled"),
             propertySides.first().box->isChecked() ? QStringLiteral("Y") : QStringLiteral("N")},
            {QStringLiteral("pfkv_dimenziok"), propertySides.first().dimensions},
            {QStringLiteral("pdim_colname"), propertySides.first().colName},
            {QStringLiteral("pdim_tablename"), propertySides.first().tableName},
            {QStringLiteral("pmode_jogc_id"), variant ? QString() : ebxModejogcim->text().trimmed()},
            {QStringLiteral("pmode_fkv_szam"), variant ? QString() : ebxModeFkvszam->text().trimmed()},
            {QStringLiteral("plang"), RegisterLanguageId()},
            {QStringLiteral("pvillany"), QString()},
            {QStringLiteral("pTAX_TYPE_ID"), row.value(QStringLiteral("TAX_TYPE_ID")).toInt() > 0
                                                 ? row.value(QStringLiteral("TAX_TYPE_ID"))
                                                 : QVariant(QString())},
            {QStringLiteral("pold_jogc"), oldGuid},
            {QStringLiteral("putolagos_elszam"), flagValue(chbUtolagos, "y")},
            {QStringLiteral("pnot_costcover_to_book"), flagValue(chbNotCostcover, "y")},
            {QStringLiteral("pnyito"), flagValue(chbNyito, "y")},
            {QStringLiteral("phatosagi_dij"), flagValue(chbHatosagiDij, "y")},
            {QStringLiteral("posszevon"), flagValue(chbOsszevon, "Y")},
            {QStringLiteral("PTERMTYPE"), variant ? QVariant(QString()) : flagValue(chbTermtype, "y")},
            {QStringLiteral("pNcarClaimDivide"),
             variant ? QVariant(QString()) : flagValue(chbNcarClaim, "y")},
            {QStringLiteral("pUcarClaimDivide"),
             variant ? QVariant(QString()) : flagValue(chbUcarClaim, "y")},
            {QStringLiteral("ptermek_ert"), variant ? QVariant(QString()) : flagValue(chbTermekErt, "y")},
            {QStringLiteral("pszlat_valaszthat"), choose == Qt::PartiallyChecked ? QStringLiteral("y")
                                                  : choose == Qt::Checked        ? QStringLiteral("k")
                                                                                 : QString()},
            {QStringLiteral("psystem_code"), chbSystemCode->isChecked() ? QString() : QStringLiteral("y")},
            {QStringLiteral("pvevo_szall"), currentAccount == 0   ? QStringLiteral("V")
                                            : currentAccount == 1 ? QStringLiteral("S")
                                                                  : QString()},
            {QStringLiteral("pmemo"), memo->toPlainText()},
            {QStringLiteral("pcostcover_id"), costCentreId},
            {QStringLiteral("pref_id_f"), referenceIds.value(0)},
            {QStringLiteral("pref_id_p"), referenceIds.value(1)},
            {QStringLiteral("pref_id_f_out"), referenceIds.value(2)},
            {QStringLiteral("pref_id_p_out"), referenceIds.value(3)},
            {QStringLiteral("pvalid_date_from"), dateValue(deValidFrom)},
            {QStringLiteral("pvalid_date_to"), dateValue(deValidTo)}};
        // The fixed dimension values; the date dimension's has no column. The "Áfa" box
        // below gives the VAT code's.
        for (const TFixedDimension &fixed : std::as_const(fixedDimensions))
            if (fixed.dimId > 2 || fixed.idKind != QLatin1String("D"))
                params << qMakePair(QStringLiteral("p") + fixed.column, QVariant(fixed.box->currentData().toString()));
        // K_AFAKODOK is one of the tables with a title column, so the loop may have added this
        // parameter already. It is dropped here so that the name occurs once, with the value of
        // the VAT box.
        params.removeIf([](const QPair<QString, QVariant> &p) { return p.first == QLatin1String("pK_AFAKOD_ID"); });
        // The store title, item type and VAT code exist only in the title window.
        if (!variant)
            params += QList<QPair<QString, QVariant>>{
                {QStringLiteral("pELABE_JOGC_ID"), elabeId},
                {QStringLiteral("PWITYPE_ID"),
                 lcbWitype->currentData().toInt() > 0 ? QVariant(lcbWitype->currentData().toInt()) : QVariant(QString())},
                {QStringLiteral("pK_AFAKOD_ID"),
                 lcbAfakod->currentData().toInt() > 0 ? QVariant(lcbAfakod->currentData().toInt()) : QVariant(QString())}};
        // The credit side's values exist only in the variant window.
        if (variant)
            params += QList<QPair<QString, QVariant>>{
                {QStringLiteral("pK_ALTERNATIV_ENABLED"),
                 propertySides.last().box->isChecked() ? QStringLiteral("Y") : QStringLiteral("N")},
                {QStringLiteral("pK_JOGC_K_DIMENZIOK"), propertySides.last().dimensions},
                {QStringLiteral("pK_DIM_COLNAME"), propertySides.last().colName},
                {QStringLiteral("pK_DIM_TABLENAME"), propertySides.last().tableName}};
        // An exception from the procedure is shown and turned into false, so the window stays open
        // with the entries still in it.
        RunRegisterProc(QStringLiteral("K_JOGCIMEK_UPD"), params);
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return false;
    }
    return true;
}

void Tfrm_Jogcimek_Karb_INSUPD::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    QWidget *focus = focusWidget();
    // Enter moves on like Tab, and Shift+Enter moves back. Buttons are left out so that Enter can
    // press them, and the remark so that it can take line breaks.
    if (enter && focus && !qobject_cast<QAbstractButton *>(focus) && focus != memo) {
        // Enter reports an edit as finished while it still has the focus, so an account box is
        // checked here before the focus moves on.
        if (mode == QLatin1String("U")) {
            if ((focus == ebxFkvszam || (variant && focus == ebxKFkvszam)) &&
                !CheckAccount(static_cast<QLineEdit *>(focus), true))
                return;
            if (focus == ebxModeFkvszam && !CheckAccount(ebxModeFkvszam, false))
                return;
        }
        // Handled here without passing the key on, because QDialog would press the default button
        // and so save the title.
        focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
        return;
    }
    QDialog::keyPressEvent(event);
}

void Tfrm_Jogcimek_Karb_INSUPD::btnOkClick()
{
    if (Felir())
        accept();
}

bool EditTitleReferences(QStringList &ids)
{
    // Works on the caller's list: ids goes in with four places in the order of the boxes below and
    // is replaced only when the dialog is accepted.
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("frm_km_inv_book_ref"));
    dialog.setWindowTitle(GetLangText(9002766, QStringLiteral("Hatósági díj kapcsolt jogcímei")));
    struct Reference
    {
        const char *name;
        int textId;
        const char *text, *kind, *direction;
    };
    // The row index is the index in ids. The order must match REF_ID_F, REF_ID_P, REF_ID_F_OUT and
    // REF_ID_P_OUT as fill() reads them. Kind and direction limit the titles offered in each box.
    const Reference references[] = {
        {"blcb_jogc_foly_be", 9002764, "Folyószámla jogcím (bejövő):", "E", "K"},
        {"blcb_jogc_penzt_be", 9002765, "Pénztár jogcím (bejövő):", "P", "B"},
        {"blcb_jogc_foly_ki", 9002768, "Folyószámla jogcím (kimenő):", "E", "B"},
        {"blcb_jogc_penzt_ki", 9002769, "Pénztár jogcím (kimenő):", "P", "K"},
    };
    auto *panel = new QWidget(&dialog);
    auto *grid = new QGridLayout(panel);
    QList<QComboBox *> boxes;
    for (int i = 0; i < 4; ++i) {
        const Reference &r = references[i];
        auto *box = new QComboBox(panel);
        box->setObjectName(QString::fromLatin1(r.name));
        // The empty first entry keeps a title from being preselected; OK does not accept it.
        box->addItem(QString(), QString());
        for (const QVariantMap &title : RegisterQueryRows(
                 QStringLiteral("select j.k_jogc_id fbook_id, nvl(p.description, j.k_jogc_megnevezes) fdescription "
                                "from k_jogcimek j left join params_name p on p.table_id = 'K_JOGCIMEK' and "
                                "p.lang_id = :plang and p.record_id = j.k_jogc_id where j.status = 'E' and "
                                "j.k_jogc_tipus = :pkind and j.beki_tipus = :pdir order by 2"),
                 {{QStringLiteral("plang"), RegisterLanguageId()},
                  {QStringLiteral("pkind"), QString::fromLatin1(r.kind)},
                  {QStringLiteral("pdir"), QString::fromLatin1(r.direction)}}))
            box->addItem(title.value(QStringLiteral("FDESCRIPTION")).toString(),
                         title.value(QStringLiteral("FBOOK_ID")).toString());
        // A stored id that is no longer listed shows empty.
        box->setCurrentIndex(qMax(0, box->findData(ids.value(i))));
        auto *label = new QLabel(GetLangText(r.textId, QString::fromUtf8(r.text)), panel);
        label->setBuddy(box);
        grid->addWidget(label, i, 0);
        grid->addWidget(box, i, 1);
        boxes << box;
    }
    TZButton *ok = nullptr, *cancel = nullptr;
    LayOutEditDialog(&dialog, panel, ok, cancel);
    ok->setText(GetLangText(9000012, QStringLiteral("Ok")));
    // The boxes are caught by reference, which holds because exec() runs inside this function. All
    // four must be chosen: the first empty one gets the message and the focus, and the dialog
    // stays open.
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&dialog, &boxes] {
        for (QComboBox *box : std::as_const(boxes))
            if (box->currentData().toString().isEmpty()) {
                AppMessageDlg(GetLangText(9002770, QStringLiteral("Minden kapcsolt jogcímet ki kell választani!")),
                              mtWarning, mbOK);
                box->setFocus();
                return;
            }
        dialog.accept();
    });
    dialog.resize(520, 200);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Only reached after OK, when each box has a title, so the list always gets four non-empty
    // ids.
    ids.clear();
    for (QComboBox *box : std::as_const(boxes))
        ids << box->currentData().toString();
    return true;
}

bool EditAccountingTitle(QWidget *owner, const QString &titleId, const QString &mode, bool variant)
{
    std::unique_ptr<Tfrm_Jogcimek_Karb_INSUPD> editor;
    // The variant window is used only for modifying; viewing such a title opens the ordinary
    // window with the given mode.
    if (variant && mode == QLatin1String("U"))
        editor = std::make_unique<Tfrm_V_Jogcimek_Karb_INSUPD>(titleId, owner);
    else
        editor = std::make_unique<Tfrm_Jogcimek_Karb_INSUPD>(titleId, mode, owner);
    // True only when the window was closed by a successful save. The editor is destroyed on
    // return, after the modal loop has ended.
    return editor->exec() == QDialog::Accepted;
}
