/*
 * Keeps the bitmaps that print formats refer to by name, and the codes that tie one language
 * version of a format to a picture or rich text per brand and site. The two list windows work
 * alike: Refresh() queries rows into m_rows and the grid, rowChanged() derives the current key and
 * the button states from the current row, and the button handlers write to the database and
 * refresh again. m_refreshing silences rowChanged() while the grid is being filled. The edit
 * dialog opens from the file list through EditFormatFile() and in turn calls the picture or
 * rich-text chooser for its name. The free functions run these windows modally and hand back a
 * value only when the user accepts.
 */
#include "documents/formats/formatfiles.h"
#include "base/serviceslots.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zfileutil.h"
#include "controls/zmessagedlg.h"
#include "documents/formats/formatcalls.h"
#include "documents/formats/formatwidgets.h"
#include "documents/print/bizformmodul.h"
#include "rpc/dataset.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QPushButton *ffButton(QWidget *parent, const char *name, int textId, const QString &text)
{
    return FormatButton(parent, name, GetLangText(textId, text));
}

// The buttons of a list window: new, modify and delete, then choose and close; a double
// click chooses while the choose button is shown and enabled.
struct TFfListButtons
{
    QPushButton *b_new, *b_modify, *b_delete, *b_ok, *b_close;
    // QObject::connect stores its own copy of these callbacks, so the struct can be a temporary
    // built in the constructor call. The buttons are plain pointers and stay owned by their
    // window.
    std::function<void()> onNew, onModify, onDelete;
};

// Shared by both list windows, so that button order and double-click behaviour stay the same.
// Choose and close end the dialog directly with accept() and reject(), while new, modify and
// delete go through the window's callbacks.
QHBoxLayout *ffListButtons(QDialog *window, QTableWidget *grid, const TFfListButtons &b)
{
    // The row is created without a parent; the caller must add it to the window's layout, which
    // then takes ownership.
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {b.b_new, b.b_modify, b.b_delete})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(b.b_ok);
    buttons->addWidget(b.b_close);
    // The choose button is captured as a pointer of its own because b is only a reference to the
    // caller's struct, which is gone when the click comes. In a window opened for maintenance the
    // button is hidden, so a double click does nothing there.
    QObject::connect(grid, &QTableWidget::cellDoubleClicked, window, [window, ok = b.b_ok] {
        if (ok->isVisible() && ok->isEnabled())
            window->accept();
    });
    QObject::connect(b.b_new, &QPushButton::clicked, window, b.onNew);
    QObject::connect(b.b_modify, &QPushButton::clicked, window, b.onModify);
    QObject::connect(b.b_delete, &QPushButton::clicked, window, b.onDelete);
    QObject::connect(b.b_ok, &QPushButton::clicked, window, &QDialog::accept);
    QObject::connect(b.b_close, &QPushButton::clicked, window, &QDialog::reject);
    return buttons;
}

// The picture name as the user typed it: trimmed, without apostrophes (names reach
// layouts and the file store as they are stored).
QString ffPictureName(const QString &typed)
{
    // For example " fej'lec " becomes "fejlec". A text of blanks or of apostrophes alone ends up
    // empty, and b_newClick() then stops without storing anything.
    QString name = typed.trimmed();
    name.remove(QLatin1Char('\''));
    return name;
}

// Fills a combo with an empty entry (0) and the rows of the data set.
void ffFillCombo(QComboBox *combo, TDataSet *rows, const QString &keyField, const QString &textField)
{
    // The blank entry goes in before the data set is looked at, so a null or inactive set still
    // leaves a usable combo whose only choice is 0. Filling moves the data set's own cursor to its
    // end.
    combo->clear();
    combo->addItem(QString(), 0);
    if (!rows || !rows->Active())
        return;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const TField *key = rows->FindField(keyField);
        const TField *text = rows->FindField(textField);
        if (key && text)
            combo->addItem(text->Value().toString(), key->Value().toInt());
    }
}

// Zero, negative and unlisted ids select the blank entry, so the combo has a current item after
// the call. With ids 0, 4 and 7 in the list, 7 selects index 2, while 9 or -1 selects index 0. The
// combo must have been filled by ffFillCombo() first.
void ffSelectData(QComboBox *combo, int value)
{
    const int index = combo->findData(value > 0 ? value : 0);
    combo->setCurrentIndex(index >= 0 ? index : 0);
}

// refno adds up four kinds of use of a picture name: logo parameters, their brand-specific values,
// format files of type P, and picture labels, which hold the name with a leading "#". One logo
// parameter and two labels give refno 3, and b_deleteClick() refuses from 1 upwards. A new place
// that stores picture names needs its own count here, or its pictures become deletable while in
// use.
const char *const kPictureListSql =
    "select p.pictureid, p.picturename, "
    "(select count(*) from system_params s where lower(s.code) like '%logo%' and s.str_value = p.picturename) + "
    "(select count(*) from system_params_brand b, system_params s where b.param_id = s.param_id and "
    "lower(s.code) like '%logo%' and b.str_value = p.picturename) + "
    "(select count(*) from biz_files f where f.type = 'P' and f.name = p.picturename) + "
    "(select count(*) from biz_mezo m where m.formm_tipus = 'P' and m.ertek = '#' || p.picturename) refno "
    "from biz_form_picture_name p order by p.picturename";

// Left joins keep the rows that have no brand or no site. The case expression yields null for a
// missing site, because the concatenation would otherwise show an empty " ()". A null :ptype
// switches the type condition off. The raw brand_id and site_id are selected beside the display
// names because modify and delete identify the row by them.
const char *const kFileListSql =
    "select f.form_id, f.brand_id, f.site_id, f.code, f.type, f.name, "
    "decode(f.type, 'R', :rtfstr, :picturestr) typestr, b.brand brandname, "
    "case when s.site_id is null then null else nvl(s.site_name, s.name) || ' (' || s.code || ')' end site_name "
    "from biz_files f left join ncar_brand b on b.brand_id = f.brand_id "
    "left join site s on s.site_id = f.site_id "
    "where f.form_id = :pform_id and (:ptype is null or f.type = :ptype) "
    "order by f.type, f.code, b.brand, s.code";

} // namespace

// --- Picture store ---------------------------------------------------------------------

Tpicture_frm::Tpicture_frm(QWidget *owner, bool chooseMode) : TZForm(owner), m_chooseMode(chooseMode)
{
    SetName(QStringLiteral("picture_frm"));
    setWindowTitle(GetLangText(1011494, QStringLiteral("Bitmap képek tárolása")));
    // rowChanged() takes the picture loader from Tbiz_form_modul::Instance(), so the module is
    // asked for before a row can become current.
    EnsureBizFormModul();
    grid = FormatGrid(this, {GetLangText(1000053, QStringLiteral("Megnevezés"))});
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *pictureArea = new QScrollArea(this);
    pictureArea->setWidget(Image1);
    // The scroll area leaves the label's size alone, so that large bitmaps scroll at their real
    // size. In return rowChanged() has to resize the label itself whenever the picture changes.
    pictureArea->setWidgetResizable(false);
    b_new = ffButton(this, "b_new", 1000032, QStringLiteral("Új"));
    b_modify = ffButton(this, "b_modify", 1000033, QStringLiteral("Modify"));
    b_delete = ffButton(this, "b_delete", 1000034, QStringLiteral("Töröl"));
    b_ok = ffButton(this, "b_ok", 1000035, QStringLiteral("Ok"));
    b_close = chooseMode ? ffButton(this, "b_close", 1000036, QStringLiteral("Mégsem"))
                         : ffButton(this, "b_close", 1000037, QStringLiteral("&Bezárás"));
    b_ok->setVisible(chooseMode);
    QHBoxLayout *buttons = ffListButtons(this, grid,
                                         {b_new, b_modify, b_delete, b_ok, b_close, [this] { b_newClick(); },
                                          [this] { b_modifyClick(); }, [this] { b_deleteClick(); }});
    auto *body = new QHBoxLayout;
    body->addWidget(grid, 1);
    body->addWidget(pictureArea, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    resize(720, 440);
    connect(grid, &QTableWidget::currentCellChanged, this, [this] { rowChanged(); });
    FinishCreate();
}

Tpicture_frm::~Tpicture_frm() = default;

// Loads the list on the first show only. A caller that has already run Refresh(), as
// ChooseFormatPicture() does, has set m_opened, so showing the window does not query again.
void Tpicture_frm::showEvent(QShowEvent *e)
{
    TZForm::showEvent(e);
    if (!m_opened) {
        m_opened = true;
        Refresh();
    }
}

void Tpicture_frm::Refresh()
{
    m_opened = true;
    // Changing the row count or the current cell can emit currentCellChanged. Without this flag
    // rowChanged() would overwrite currentId before the loop below has searched for it, and the
    // selection would be lost.
    m_refreshing = true;
    m_rows = FormatQueryRows(FormatSession(), QLatin1String(kPictureListSql));
    grid->setRowCount(int(m_rows.size()));
    // Row 0 is the fallback and -1 means an empty list. With currentId 12 and the ids 5, 12, 9 the
    // loop moves current to 1; if 12 is no longer there, it stays 0.
    int current = m_rows.isEmpty() ? -1 : 0;
    for (int r = 0; r < m_rows.size(); ++r) {
        grid->setItem(r, 0, new QTableWidgetItem(m_rows.at(r).value(QStringLiteral("picturename")).toString()));
        if (currentId > 0 && m_rows.at(r).value(QStringLiteral("pictureid")).toInt() == currentId)
            current = r;
    }
    grid->setCurrentCell(current, 0);
    m_refreshing = false;
    // Called by hand because the signals were ignored during the fill, and because the row number
    // may be unchanged while the picture behind it is another one.
    rowChanged();
}

// The grid's row number is the index into m_rows, so the two must keep the same order; sorting the
// grid alone would return the wrong picture. The bounds check covers -1, which an empty grid
// reports.
QVariantMap Tpicture_frm::CurrentRow() const
{
    const int r = grid->currentRow();
    return r >= 0 && r < m_rows.size() ? m_rows.at(r) : QVariantMap();
}

// Compares the stored name exactly, including upper and lower case. When nothing matches, the
// current row stays where it was. Making a row current fires rowChanged(), which also sets
// currentId and loads the preview.
bool Tpicture_frm::LocateName(const QString &name)
{
    if (!m_opened)
        Refresh();
    for (int r = 0; r < m_rows.size(); ++r) {
        if (m_rows.at(r).value(QStringLiteral("picturename")).toString() == name) {
            grid->setCurrentCell(r, 0);
            return true;
        }
    }
    return false;
}

void Tpicture_frm::rowChanged()
{
    if (m_refreshing)
        return;
    const QVariantMap row = CurrentRow();
    // An empty row has no pictureid, so toInt() gives 0, the value that stands for "no picture"
    // here and in the button states below.
    currentId = row.value(QStringLiteral("pictureid")).toInt();
    // The old picture is cleared and the label shrunk first, so that a failed or skipped load
    // below cannot leave the previous row's image on display.
    Image1->clear();
    Image1->resize(0, 0);
    if (currentId > 0) {
        // A picture missing from the store leaves the area empty; the row stays usable.
        const QString name = row.value(QStringLiteral("picturename")).toString();
        TZRpcClientDBSession *session = FormatSession();
        Tbiz_form_modul *module = Tbiz_form_modul::Instance();
        try {
            // FetchPicture is a replaceable function and may be unset, so it is tested before the
            // call. The file is looked up under "bmp/" plus the name, the same place
            // uploadPicture() writes to.
            if (session && module && module->Resources().FetchPicture &&
                session->GetCopy()->ExistsOnServer(QStringLiteral("bmp/") + name)) {
                const QImage picture = module->Resources().FetchPicture(name);
                if (!picture.isNull()) {
                    Image1->setPixmap(QPixmap::fromImage(picture));
                    Image1->resize(picture.size());
                }
            }
        } catch (const std::exception &) {
        }
    }
    b_delete->setEnabled(currentId > 0);
    b_modify->setEnabled(currentId > 0);
    b_ok->setEnabled(m_chooseMode && currentId > 0);
}

// The file is asked for before the database is touched, so cancelling the file dialog leaves no
// entry without a picture. When modifying, the bitmap is sent under the row's existing name, so
// labels and parameters that refer to that name need no change.
bool Tpicture_frm::uploadPicture(const QString &name, bool newEntry)
{
    const QString file = ChooseFileName(QString(), GetLangText(1011494, QStringLiteral("Bitmap képek tárolása")),
                                        QStringLiteral("Bitmap (*.bmp)|*.bmp"), false);
    if (file.isEmpty())
        return false;
    // The new id goes into currentId, so the Refresh() that b_newClick() runs afterwards makes the
    // new picture the current row.
    if (newEntry)
        currentId = RunFormatProc(FormatSession(), QStringLiteral("INSERT_PICTURE_NAME"), {{QStringLiteral("pname"), name}},
                                  QStringLiteral("pid"))
                        .toInt();
    const QFileInfo info(file);
    if (info.isFile())
        FormatSession()->GetCopy()->WriteToServer(info.absoluteFilePath(), QStringLiteral("bmp/"), name);
    return true;
}

void Tpicture_frm::b_newClick()
{
    QInputDialog input(this);
    input.setObjectName(QStringLiteral("picture_name_input"));
    input.setWindowTitle(windowTitle());
    input.setLabelText(GetLangText(1011493, QStringLiteral("A kép neve:")));
    if (input.exec() != QDialog::Accepted)
        return;
    const QString name = ffPictureName(input.textValue());
    if (name.isEmpty())
        return;
    // Refresh() runs only after a file was chosen; on cancel, the list and its selection stay
    // untouched.
    if (uploadPicture(name, true))
        Refresh();
}

void Tpicture_frm::b_modifyClick()
{
    const QVariantMap row = CurrentRow();
    if (row.isEmpty())
        return;
    if (uploadPicture(row.value(QStringLiteral("picturename")).toString(), false))
        Refresh();
}

void Tpicture_frm::b_deleteClick()
{
    const QVariantMap row = CurrentRow();
    if (row.isEmpty())
        return;
    // refno comes from the list query along with the row. The message is built from two language
    // texts, with the reason put in place of "%s".
    if (row.value(QStringLiteral("refno")).toInt() >= 1) {
        AppMessageDlg(GetLangText(1011763, QStringLiteral("Nem törölhető: %s"))
                          .replace(QStringLiteral("%s"), GetLangText(1012554, QStringLiteral("a kép használatban van"))),
                      mtError, mbOK);
        return;
    }
    FormatExecSql(FormatSession(), QStringLiteral("delete from biz_form_picture_name where pictureid = :pid"),
                  {{QStringLiteral("pid"), currentId}});
    // The deleted id is dropped before the reload, so Refresh() has nothing to search for and
    // falls back to the first row.
    currentId = 0;
    Refresh();
}

// Refresh() comes first so that LocateName() has rows to search. Its result is not needed: if the
// name is unknown, the first row simply stays current. The chosen name is read while the window
// still exists, since CurrentRow() depends on its grid and rows.
QString ChooseFormatPicture(const QString &pictureName)
{
    Tpicture_frm window(QApplication::activeWindow(), true);
    window.Refresh();
    window.LocateName(pictureName);
    if (window.exec() != QDialog::Accepted)
        return QString();
    return window.CurrentRow().value(QStringLiteral("picturename")).toString();
}

// --- Format file list ------------------------------------------------------------------

Tbiz_files_frm::Tbiz_files_frm(int formLangId_, const QString &title, QChar typeFilter_, bool withChoose, QWidget *owner)
    : TZForm(owner), formLangId(formLangId_), typeFilter(typeFilter_), m_withChoose(withChoose)
{
    SetName(QStringLiteral("biz_files_frm"));
    setWindowTitle(QStringLiteral("Formátumhoz rendelt kép és RTF adatok"));
    e_form_name = new QLineEdit(title, this);
    e_form_name->setObjectName(QStringLiteral("e_form_name"));
    e_form_name->setReadOnly(true);
    grid = FormatGrid(this, {QStringLiteral("Típus"), QStringLiteral("Azonosító"), QStringLiteral("Márka"),
                         QStringLiteral("Telephely"), QStringLiteral("Név")});
    b_new = ffButton(this, "b_new", 1000032, QStringLiteral("Új"));
    b_modify = ffButton(this, "b_modify", 1000033, QStringLiteral("Modify"));
    b_delete = ffButton(this, "b_delete", 1000034, QStringLiteral("Töröl"));
    b_ok = ffButton(this, "b_ok", 1000035, QStringLiteral("Ok"));
    b_close = withChoose ? ffButton(this, "b_close", 1000036, QStringLiteral("Mégsem"))
                         : ffButton(this, "b_close", 1000037, QStringLiteral("&Bezárás"));
    // The button is hidden rather than left out, so the double-click handler and rowChanged() can
    // use it in both modes.
    b_ok->setVisible(withChoose);
    auto *head = new QFormLayout;
    head->addRow(QStringLiteral("Formátum név"), e_form_name);
    QHBoxLayout *buttons = ffListButtons(this, grid,
                                         {b_new, b_modify, b_delete, b_ok, b_close, [this] { b_newClick(); },
                                          [this] { b_modifyClick(); }, [this] { b_deleteClick(); }});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    resize(680, 380);
    connect(grid, &QTableWidget::currentCellChanged, this, [this] { rowChanged(); });
    FinishCreate();
}

// Reloads whenever the program shows the window, but not on spontaneous events from the window
// system, such as restoring a minimised window. ChooseFormatFile() relies on this: it only sets
// currentCode, and the rows are loaded once exec() shows the window.
void Tbiz_files_frm::showEvent(QShowEvent *e)
{
    TZForm::showEvent(e);
    if (!e->spontaneous())
        Refresh();
}

void Tbiz_files_frm::Refresh()
{
    m_refreshing = true;
    // A null character becomes a null variant, not an empty string, because the query tests
    // ":ptype is null" to list both types.
    const QVariant type = typeFilter.isNull() ? QVariant() : QVariant(QString(typeFilter));
    m_rows = FormatQueryRows(FormatSession(), QLatin1String(kFileListSql),
                             {{QStringLiteral("pform_id"), formLangId},
                              {QStringLiteral("ptype"), type},
                              {QStringLiteral("rtfstr"), QStringLiteral("RTF")},
                              {QStringLiteral("picturestr"), GetLangText(1012551, QStringLiteral("Kép"))}});
    grid->setRowCount(int(m_rows.size()));
    int current = -1;
    for (int r = 0; r < m_rows.size(); ++r) {
        const QVariantMap &row = m_rows.at(r);
        int c = 0;
        // The keys are in the order of the column titles given to FormatGrid() in the constructor;
        // a new column has to be added at the same position in both.
        for (const char *key : {"typestr", "code", "brandname", "site_name", "name"})
            grid->setItem(r, c++, new QTableWidgetItem(row.value(QLatin1String(key)).toString()));
        // One code can occur in several rows that differ in brand, site or type. The test on
        // current < 0 keeps the first match in the query's order. With the codes A, B, B and
        // currentCode B, row 1 becomes current.
        if (current < 0 && !currentCode.isEmpty() && row.value(QStringLiteral("code")).toString() == currentCode)
            current = r;
    }
    if (current < 0 && !m_rows.isEmpty())
        current = 0;
    grid->setCurrentCell(current, 0);
    m_refreshing = false;
    // Runs once after the fill, since the signals were suppressed; it also brings currentCode into
    // line with the row that was really selected.
    rowChanged();
}

QVariantMap Tbiz_files_frm::CurrentRow() const
{
    const int r = grid->currentRow();
    return r >= 0 && r < m_rows.size() ? m_rows.at(r) : QVariantMap();
}

void Tbiz_files_frm::rowChanged()
{
    if (m_refreshing)
        return;
    const QVariantMap row = CurrentRow();
    // An empty list leaves currentCode as it is, so a code set by the caller is not wiped out when
    // there are no rows.
    if (!row.isEmpty())
        currentCode = row.value(QStringLiteral("code")).toString();
    const bool rows = !m_rows.isEmpty();
    b_modify->setEnabled(rows);
    b_delete->setEnabled(b_modify->isEnabled());
    b_ok->setEnabled(m_withChoose && rows);
}

void Tbiz_files_frm::b_newClick()
{
    // The current row's code is only a suggestion for the new entry, for instance to add the same
    // code for another brand. Brand and site start at 0, the blank entry, and the null type leaves
    // both type buttons free to choose.
    QString code = CurrentRow().value(QStringLiteral("code")).toString();
    QString name;
    if (!EditFormatFile(formLangId, 0, 0, 0, e_form_name->text(), QChar(), code, name))
        return;
    // Set before Refresh(), which looks for this code to select the new entry.
    currentCode = code;
    Refresh();
}

void Tbiz_files_frm::b_modifyClick()
{
    const QVariantMap row = CurrentRow();
    if (row.isEmpty())
        return;
    QString code = row.value(QStringLiteral("code")).toString();
    QString name = row.value(QStringLiteral("name")).toString();
    const QString type = row.value(QStringLiteral("type")).toString();
    // A null brand_id or site_id turns into 0 through toInt(), which Prepare() shows as the blank
    // entry. The 1 is the modify mode, in which the code is read-only, so currentCode still fits
    // the row at the following Refresh().
    if (!EditFormatFile(formLangId, row.value(QStringLiteral("brand_id")).toInt(), row.value(QStringLiteral("site_id")).toInt(),
                        1, e_form_name->text(), type.isEmpty() ? QChar() : type.at(0), code, name))
        return;
    Refresh();
}

void Tbiz_files_frm::b_deleteClick()
{
    const QVariantMap row = CurrentRow();
    if (row.isEmpty())
        return;
    // Five values together identify a row; the code alone would also delete the entries of other
    // brands and sites. A missing brand is null in the table but 0 after toInt(), and
    // nvl(brand_id, 0) makes both sides 0. A plain comparison with null would match no row.
    FormatExecSql(FormatSession(),
                  QStringLiteral("delete from biz_files where form_id = :pform_id and code = :pcode and type = :ptype "
                                 "and nvl(brand_id, 0) = :pbrand_id and nvl(site_id, 0) = :psite_id"),
                  {{QStringLiteral("pform_id"), formLangId},
                   {QStringLiteral("pcode"), row.value(QStringLiteral("code")).toString()},
                   {QStringLiteral("ptype"), row.value(QStringLiteral("type")).toString()},
                   {QStringLiteral("pbrand_id"), row.value(QStringLiteral("brand_id")).toInt()},
                   {QStringLiteral("psite_id"), row.value(QStringLiteral("site_id")).toInt()}});
    Refresh();
}

bool ChooseFormatFile(int formLangId, const QString &title, QChar typeFilter, bool withChoose, QString &code)
{
    Tbiz_files_frm window(formLangId, title, typeFilter, withChoose, QApplication::activeWindow());
    // The incoming code must be set before exec(), because the show event loads the list and picks
    // the matching row. On cancel or with no current row, the caller's code stays unchanged.
    window.currentCode = code;
    if (window.exec() != QDialog::Accepted)
        return false;
    const QVariantMap row = window.CurrentRow();
    if (row.isEmpty())
        return false;
    code = row.value(QStringLiteral("code")).toString();
    return true;
}

// --- Format file dialog ----------------------------------------------------------------

Tbiz_files_insupd_frm::Tbiz_files_insupd_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("biz_files_insupd_frm"));
    setWindowTitle(QStringLiteral("Formátumhoz rendelt kép és RTF adatok"));
    e_code = new QLineEdit(this);
    e_code->setObjectName(QStringLiteral("e_code"));
    e_code->setMaxLength(40);
    dbc_brand = new QComboBox(this);
    dbc_brand->setObjectName(QStringLiteral("dbc_brand"));
    dbc_site = new QComboBox(this);
    dbc_site->setObjectName(QStringLiteral("dbc_site"));
    e_name = new TZComboEdit(this);
    e_name->setObjectName(QStringLiteral("e_name"));
    // Lets eventFilter() of this dialog see when the name field loses the focus.
    e_name->installEventFilter(this);
    e_form_name = new QLineEdit(this);
    e_form_name->setObjectName(QStringLiteral("e_form_name"));
    e_form_name->setReadOnly(true);
    auto *typeBox = new QGroupBox(QStringLiteral("típus"), this);
    rg_type = new QButtonGroup(this);
    rb_picture = new QRadioButton(QStringLiteral("Kép"), typeBox);
    rb_picture->setObjectName(QStringLiteral("rb_picture"));
    rb_rtf = new QRadioButton(QStringLiteral("RTF"), typeBox);
    rb_rtf->setObjectName(QStringLiteral("rb_rtf"));
    rg_type->addButton(rb_picture);
    rg_type->addButton(rb_rtf);
    auto *types = new QHBoxLayout(typeBox);
    types->addWidget(rb_picture);
    types->addWidget(rb_rtf);
    l_brand = new QLabel(GetLangText(2002933, QStringLiteral("Márka")), this);
    l_site = new QLabel(QStringLiteral("Telephely"), this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Azonosító"), e_code);
    form->addRow(l_brand, dbc_brand);
    form->addRow(l_site, dbc_site);
    form->addRow(QStringLiteral("Name"), e_name);
    form->addRow(QStringLiteral("Formátum név"), e_form_name);
    form->addRow(typeBox);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(FormatOkCancelRow(this, b_ok, b_cancel, QStringLiteral("&Rendben")));
    resize(460, height());
    // The name can only be chosen: typing drops the choice.
    connect(e_name, &QLineEdit::textEdited, this, [this] { e_name->SetCustomValue(QVariant()); });
    connect(e_name, &TZCustomComboEdit::OnButtonClick, this, [this] { ChooseName(); });
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    FinishCreate();
}

// Needs mode to be set beforehand, since it decides here which fields are locked. The combos are
// filled before the ids are selected, because ffSelectData() can only find entries that already
// exist.
void Tbiz_files_insupd_frm::Prepare(int brandId, int siteId, QChar type, const QString &code, const QString &name)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TMainForm *main = TMainForm::Instance();
    ffFillCombo(dbc_brand, dm ? dm->BrandList() : nullptr, QStringLiteral("brand_id"), QStringLiteral("brand"));
    Tbase_datas_modul *lookups = Tbase_datas_modul::Instance();
    TDataSource *sites = lookups ? lookups->GetSiteDS(QString(), QString(), 0) : nullptr;
    ffFillCombo(dbc_site, sites ? sites->DataSet() : nullptr, QStringLiteral("SITE_ID"), QStringLiteral("SITE_NAME"));
    // isHidden() tells whether the control itself was hidden, whereas isVisible() would also be
    // false while the main window is not on screen. The dialog offers brand and site only where
    // the main window does.
    const bool brandShown = main && !main->e_brand->isHidden();
    const bool siteShown = main && !main->e_site->isHidden();
    dbc_brand->setVisible(brandShown);
    l_brand->setVisible(brandShown);
    dbc_site->setVisible(siteShown);
    l_site->setVisible(siteShown);
    ffSelectData(dbc_brand, brandId);
    ffSelectData(dbc_site, siteId);
    (type == QLatin1Char('R') ? rb_rtf : rb_picture)->setChecked(true);
    e_code->setText(code);
    e_name->setText(name);
    // The custom value marks a name as really chosen. A stored name counts as chosen from the
    // start, so a modification can be confirmed without opening the chooser again; an empty name
    // leaves the value null.
    e_name->SetCustomValue(name.isEmpty() ? QVariant() : QVariant(name));
    // b_okClick() reads this flag later to decide whether to look for an existing entry.
    m_brandEditable = mode == 0;
    dbc_brand->setEnabled(m_brandEditable);
    e_code->setReadOnly(mode == 1);
    // The type is locked when modifying and also when a caller passes one for a new entry. Mode 0
    // with a null type leaves both buttons enabled, with the picture type preselected above.
    const bool typeFixed = mode == 1 || !type.isNull();
    rb_picture->setEnabled(!typeFixed);
    rb_rtf->setEnabled(!typeFixed);
    if (!e_code->isReadOnly())
        e_code->setFocus();
    else if (dbc_brand->isVisible() && dbc_brand->isEnabled())
        dbc_brand->setFocus();
    else
        e_name->setFocus();
}

// Returns the confirmed choice, not the visible text. After typing it is empty although the field
// shows something, and both b_okClick() and eventFilter() depend on that difference.
QString Tbiz_files_insupd_frm::ChosenName() const
{
    return e_name->CustomValue().toString();
}

void Tbiz_files_insupd_frm::ChooseName()
{
    const QString chosen = rb_rtf->isChecked() ? ChooseRtfFile(e_name->text()) : ChooseFormatPicture(e_name->text());
    // An empty result means cancelled or no chooser available; the earlier text and choice are
    // then kept.
    if (chosen.isEmpty())
        return;
    e_name->setText(chosen);
    // setText() does not emit textEdited, so the handler that drops the choice on typing does not
    // interfere here.
    e_name->SetCustomValue(chosen);
}

bool Tbiz_files_insupd_frm::eventFilter(QObject *watched, QEvent *event)
{
    // Only watches and passes the event on, so the name field still handles its own focus change.
    // The isVisible() test keeps the chooser from opening while the dialog is closing.
    if (watched == e_name && event->type() == QEvent::FocusOut && isVisible()) {
        // Leaving the name with a text but no choice opens the chooser, unless the user is
        // on the way out.
        QWidget *next = QApplication::focusWidget();
        // Qt has already set the new focus widget when FocusOut arrives. It is null when the focus
        // leaves the application and belongs to another window when a chooser or message opens;
        // neither case may open a chooser. The call is queued because a modal window started in
        // the middle of a focus change would run its event loop inside this handler.
        if (!e_name->text().isEmpty() && ChosenName().isEmpty() && next != b_cancel && next && next->window() == this)
            QMetaObject::invokeMethod(this, [this] { ChooseName(); }, Qt::QueuedConnection);
    }
    return TZForm::eventFilter(watched, event);
}

void Tbiz_files_insupd_frm::b_okClick()
{
    // A typed name that was never picked in the chooser counts as missing, so it is refused even
    // though the field is not blank.
    const QString name = ChosenName();
    if (name.isEmpty()) {
        AppMessageDlg(GetLangText(1000275, QStringLiteral("Description required!")), mtError, mbOK);
        e_name->setFocus();
        return;
    }
    QString type;
    if (rb_picture->isChecked())
        type = QStringLiteral("P");
    else if (rb_rtf->isChecked())
        type = QStringLiteral("R");
    else {
        AppMessageDlg(GetLangText(1000384, QStringLiteral("Type required!")), mtError, mbOK);
        rb_picture->setFocus();
        return;
    }
    const int brand = dbc_brand->currentData().toInt();
    const int site = dbc_site->currentData().toInt();
    const QString code = e_code->text();
    TZRpcClientDBSession *session = FormatSession();
    // Checked for new entries only, as an unchanged key in modify mode would find its own row and
    // be refused. The blank brand is 0 here and null in the table: for a stored row without a
    // brand nvl() gives 0, the count becomes 1 and the message appears.
    if (m_brandEditable) {
        const QList<QVariantMap> same = FormatQueryRows(
            session,
            QStringLiteral("select count(*) n from biz_files where form_id = :pform_id and nvl(brand_id, 0) = :pbrand_id "
                           "and nvl(site_id, 0) = :psite_id and code = :pcode and type = :ptype"),
            {{QStringLiteral("pform_id"), formLangId},
             {QStringLiteral("pbrand_id"), brand},
             {QStringLiteral("psite_id"), site},
             {QStringLiteral("pcode"), code},
             {QStringLiteral("ptype"), type}});
        if (!same.isEmpty() && same.first().value(QStringLiteral("n")).toInt() != 0) {
            AppMessageDlg(GetLangText(1011630, QStringLiteral("Ez a bejegyzés már létezik!")), mtError, mbOK);
            dbc_brand->setFocus();
            return;
        }
    }
    // The blank entry's 0 is turned back into null, the form in which a missing brand or site is
    // kept; the queries here map it to 0 with nvl() for comparison. An exception from the call
    // skips accept(), so the dialog is not closed as if the entry had been saved.
    RunFormatProc(session, QStringLiteral("write_biz_file"),
                  {{QStringLiteral("pform_id"), formLangId},
                   {QStringLiteral("pbrand_id"), brand > 0 ? QVariant(brand) : QVariant()},
                   {QStringLiteral("psite_id"), site > 0 ? QVariant(site) : QVariant()},
                   {QStringLiteral("pcode"), code},
                   {QStringLiteral("ptype"), type},
                   {QStringLiteral("pname"), name}});
    accept();
}

bool EditFormatFile(int formLangId, int brandId, int siteId, int mode, const QString &title, QChar type,
                    QString &code, QString &name)
{
    // formLangId and mode must be set before Prepare() and exec(): Prepare() locks fields by mode,
    // and b_okClick() saves under formLangId. The references code and name are written only after
    // OK, so a cancelled dialog leaves the caller's values alone.
    Tbiz_files_insupd_frm dialog(QApplication::activeWindow());
    dialog.formLangId = formLangId;
    dialog.mode = mode;
    dialog.e_form_name->setText(title);
    dialog.Prepare(brandId, siteId, type, code, name);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    code = dialog.e_code->text();
    name = dialog.ChosenName();
    return true;
}

// --- Rich texts --------------------------------------------------------------------------

TRtfFileChooser &RtfFileChooser()
{
    // Created on the first call and returned by reference, so another area can assign its chooser
    // at start-up whatever the initialisation order. Until then the function is empty, which
    // ChooseRtfFile() tests before calling it.
    static TRtfFileChooser chooser;
    QIRO_NOTE_SLOT(chooser);
    return chooser;
}

QString ChooseRtfFile(const QString &startName)
{
    if (RtfFileChooser())
        return RtfFileChooser()(startName);
    AppMessageDlg(TModuleOpeners::NotAvailableText({QStringLiteral("crm")}), mtInformation, mbOK);
    return QString();
}
