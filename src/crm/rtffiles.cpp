/*
 * Shows the stored blocks in a list window and edits one block in a second window. ShowRtfFiles
 * and ChooseRtfFileFromRegister build the list and call RefreshList before exec, and the list
 * hands a row's name and size to EditRtfFile. EditRtfFile fetches the text through a private
 * temporary folder; b_okClick goes the other way, from local file to server copy to the
 * write_rtf_file call. After a reload the list finds its place again through m_lastName. In the
 * editor, m_sizing keeps the window size and the spin boxes from driving each other in a loop.
 */
#include "crm/rtffiles.h"

#include "base/advutils.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "documents/report/rtfreader.h"
#include "documents/report/rtfwriter.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// Largest editor size in pixels. The spin box ranges and the window's maximum size both come from
// these two values, so dragging the window and typing a number stop at the same limit.
const int kRtfMaxWidth = 730;
const int kRtfMaxHeight = 1050;

// The block's name is its file name in the server's "rtf/" folder: a plain name only.
bool RtfIsPlainName(const QString &name)
{
    // The name is appended to a local folder and to the server's folder, so a separator, a colon
    // or a leading dot could lead the path elsewhere: "logo.rtf" passes, "../logo.rtf" and
    // "C:logo" do not. An empty name passes as well, so callers test for that separately.
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.startsWith(QLatin1Char('.')) && !name.contains(QLatin1Char(':'));
}

// Gives null when there is no data module. Code that goes on to call GetCopy has to test the
// result first.
TZRpcClientDBSession *RtfSession()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetAppSession() : nullptr;
}

} // namespace

// The query and data source are created before the view, because CreateRegisterView takes the data
// source. The constructor itself runs no query; the caller follows with RefreshList, which also
// sets the buttons' enabled state.
Trtf_files_frm::Trtf_files_frm(bool chooseMode, QWidget *owner) : TZForm(owner), m_chooseMode(chooseMode)
{
    SetName(QStringLiteral("rtf_files_frm"));
    setWindowTitle(GetLangText(1012547, QStringLiteral("RTF fájlok tárolása")));
    q_list = std::make_unique<TZRpcClientDBQuery>();
    ds_list = std::make_unique<TDataSource>();
    ds_list->SetDataSet(q_list.get());
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    // NAME is the view's single column, which is why LocateName compares names in column 0. A
    // column put in front of it would break that search.
    tv = CreateRegisterView(
        grid, {{.field = QStringLiteral("NAME"), .textId = 1000053, .caption = QStringLiteral("Megnevezés"), .sorted = true}},
        ds_list.get());
    tv->setObjectName(QStringLiteral("tv"));
    b_new = NamedButton(this, "b_new", 1000032, "Új");
    b_delete = NamedButton(this, "b_delete", 1000034, "Töröl");
    b_modify = NamedButton(this, "b_modify", 1000033, "Modify");
    b_ok = NamedButton(this, "b_ok", 1000035, "Ok");
    b_cancel = chooseMode ? NamedButton(this, "b_cancel", 1000036, "Mégsem")
                          : NamedButton(this, "b_cancel", 1000037, "Cancel");
    b_ok->setVisible(chooseMode);
    chk_deleted = new QCheckBox(GetLangText(1000146, QStringLiteral("&Törölttek is")), this);
    chk_deleted->setObjectName(QStringLiteral("chk_deleted"));
    auto *buttons = new QVBoxLayout;
    for (QWidget *b : {static_cast<QWidget *>(b_new), static_cast<QWidget *>(b_modify),
                       static_cast<QWidget *>(b_delete), static_cast<QWidget *>(chk_deleted)})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    resize(520, 420);

    connect(b_new, &QPushButton::clicked, this, &Trtf_files_frm::b_newClick);
    connect(b_modify, &QPushButton::clicked, this, &Trtf_files_frm::b_modifyClick);
    connect(b_delete, &QPushButton::clicked, this, &Trtf_files_frm::b_deleteClick);
    connect(b_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The box decides the WHERE clause built in RefreshList, so a change needs a new query and not
    // just a repaint.
    connect(chk_deleted, &QCheckBox::toggled, this, &Trtf_files_frm::RefreshList);
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, &Trtf_files_frm::rowChanged);
    // A double-click counts as Ok under the button's own conditions. It does nothing in the plain
    // register, where b_ok is hidden, or on a deleted row, where it is disabled.
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        if (b_ok->isVisible() && b_ok->isEnabled())
            accept();
    });
    FinishCreate();
}

Trtf_files_frm::~Trtf_files_frm()
{
    // The unique_ptr members are destroyed before the QWidget base deletes the child widgets, so
    // the data source would go while the view still points to it. Detaching first prevents that.
    tv->SetDataSource(nullptr);
}

void Trtf_files_frm::RefreshList()
{
    // Closing and reopening the query can move the focus, and rowChanged then overwrites
    // m_lastName. The copy keeps the name to return to.
    const QString keep = m_lastName;
    q_list->Close();
    q_list->SetSession(RtfSession());
    // REFNO adds two counts: the type 'R' rows of biz_files with this name, and the 'R' rows of
    // biz_mezo whose value is the name behind a '#'. A block "logo" used twice in the first and
    // once as "#logo" in the second gets 3. b_deleteClick relies on this column.
    q_list->SetSql({QStringLiteral("SELECT b.*,"),
                    QStringLiteral("(select count(*) from biz_files where type = 'R' and name = b.name ) +"),
                    QStringLiteral("(select count(*) from biz_mezo where ertek = '#'||b.name and formm_tipus = 'R' ) refno"),
                    QStringLiteral("  FROM rtf_files b"),
                    chk_deleted->isChecked() ? QString() : QStringLiteral(" WHERE deleted is NULL")});
    try {
        q_list->Open();
    } catch (const std::exception &e) {
        // After a failed query the method still goes on, so that rowChanged brings the buttons
        // into line with what the view holds, even if that is no row.
        ShowRegisterError(this, e);
    }
    LocateName(keep);
    rowChanged();
}

void Trtf_files_frm::LocateName(const QString &name)
{
    // The match is exact. Without one the focus stays where it is, and the first row is taken just
    // when nothing has the focus; an empty list changes nothing.
    for (int row = 0; row < tv->RowCount(); ++row)
        if (tv->CellText(row, 0) == name) {
            tv->SetFocusedRowIndex(row);
            return;
        }
    if (tv->RowCount() > 0 && tv->FocusedRowIndex() < 0)
        tv->SetFocusedRowIndex(0);
}

QVariant Trtf_files_frm::currentValue(const QString &field) const
{
    const int row = tv->FocusedRowIndex();
    const TField *f = q_list->FindField(field);
    if (row < 0 || !f || !q_list->Active())
        return QVariant();
    // The view is sorted, so its row number is not the record's position in q_list; RowPosition
    // translates one into the other. Without a row, field or open query the result is an invalid
    // QVariant, which callers read as an empty string or 0.
    const int position = tv->RowPosition(row);
    return position < 0 ? QVariant() : q_list->ValueAt(position, f);
}

QString Trtf_files_frm::CurrentName() const
{
    return currentValue(QStringLiteral("NAME")).toString();
}

void Trtf_files_frm::rowChanged()
{
    // With no row m_lastName keeps its old value, so a name can be found again once a later
    // refresh brings its row back.
    const bool hasRow = tv->FocusedRowIndex() >= 0 && tv->RowCount() > 0;
    if (hasRow)
        m_lastName = CurrentName();
    // A row with a DELETED mark can be neither chosen nor modified. The delete button stays
    // enabled for it, because the same button restores.
    const bool live = hasRow && currentValue(QStringLiteral("DELETED")).toString().isEmpty();
    b_ok->setEnabled(live);
    b_modify->setEnabled(live);
    b_delete->setEnabled(tv->RowCount() > 0);
}

void Trtf_files_frm::b_newClick()
{
    QString saved;
    if (EditRtfFile(QString(), 400, 100, &saved)) {
        // Set before RefreshList, which takes m_lastName as the row to focus; the new block is
        // then the current one.
        m_lastName = saved;
        RefreshList();
    }
}

void Trtf_files_frm::b_modifyClick()
{
    // The method is public and can be called without the button, so it repeats the button's
    // condition of a live, focused row.
    if (!b_modify->isEnabled())
        return;
    // A missing size arrives as 0, and EditRtfFile then uses its default. No name has to be passed
    // back, since the editor locks the name of an existing block.
    if (EditRtfFile(CurrentName(), currentValue(QStringLiteral("WIDTH")).toInt(),
                    currentValue(QStringLiteral("HEIGHT")).toInt()))
        RefreshList();
}

void Trtf_files_frm::b_deleteClick()
{
    if (tv->RowCount() == 0 || tv->FocusedRowIndex() < 0)
        return;
    // The count comes from the last refresh of the list. One reference is enough to stop, before
    // the user is asked anything.
    if (currentValue(QStringLiteral("REFNO")).toInt() >= 1) {
        AppMessageDlg(FormatB(GetLangText(1011763, QStringLiteral("Nem törölhető: %s")),
                              {GetLangText(1012554, QStringLiteral("a kép használatban van"))}),
                      mtWarning, mbOK);
        return;
    }
    const bool deleted = !currentValue(QStringLiteral("DELETED")).toString().isEmpty();
    const QString question = deleted ? GetLangText(1001095, QStringLiteral("Visszaállítja a tételt?"))
                                     : GetLangText(1001094, QStringLiteral("Törli a tételt?"));
    if (AppMessageDlg(question, mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    try {
        TZRpcClientDBQuery work;
        work.SetSession(RtfSession());
        // Deleting just marks the row; the row and the server's file stay, which is what makes
        // restoring possible. One statement serves both directions, with pdelete chosen by the
        // row's present state, and the block commits its own work.
        work.SetSql({QStringLiteral(
            "begin update rtf_files  set deleted = :pdelete where name=:pname; commit; end; ")});
        SetRegisterParam(work, QStringLiteral("pname"), CurrentName());
        SetRegisterParam(work, QStringLiteral("pdelete"), deleted ? QString() : QStringLiteral("y"));
        work.ExecSQL();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
    // Reached after a failure too, so the list is read again from the database either way.
    RefreshList();
}

Trtf_files_insupd_frm::Trtf_files_insupd_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("rtf_files_insupd_frm"));
    setWindowTitle(GetLangText(1012547, QStringLiteral("RTF fájlok tárolása")));
    e_name = new QLineEdit(this);
    e_name->setObjectName(QStringLiteral("e_name"));
    e_name->setMaxLength(60);
    // The name is always required: it wears the required fields' colour.
    e_name->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; }").arg(qiro::ColorFromBGR(0xB0B0FF).name()));
    re_head = new QTextEdit(this);
    re_head->setObjectName(QStringLiteral("re_head"));
    re_head->setAcceptRichText(true);
    se_height = new QSpinBox(this);
    se_height->setObjectName(QStringLiteral("se_height"));
    se_height->setRange(10, kRtfMaxHeight);
    se_width = new QSpinBox(this);
    se_width->setObjectName(QStringLiteral("se_width"));
    se_width->setRange(10, kRtfMaxWidth);
    e_file = new QLineEdit(this);
    e_file->setObjectName(QStringLiteral("e_file"));
    b_file = NamedButton(this, "b_file", QStringLiteral("..."));
    b_ok = NamedButton(this, "b_ok", 1000035, "Ok");
    b_cancel = NamedButton(this, "b_cancel", 1000036, "Cancel");

    auto *top = new QGridLayout;
    top->addWidget(new QLabel(GetLangText(1000053, QStringLiteral("Megnevezés")), this), 0, 0);
    top->addWidget(e_name, 0, 1, 1, 3);
    top->addWidget(new QLabel(GetLangText(1012544, QStringLiteral("Magasság")), this), 1, 0);
    top->addWidget(se_height, 1, 1);
    top->addWidget(new QLabel(GetLangText(1012545, QStringLiteral("Szélesség")), this), 1, 2);
    top->addWidget(se_width, 1, 3);
    top->addWidget(new QLabel(QStringLiteral("Import file"), this), 2, 0);
    auto *file = new QHBoxLayout;
    file->addWidget(e_file, 1);
    file->addWidget(b_file);
    top->addLayout(file, 2, 1, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(re_head, 1);
    layout->addLayout(buttons);

    connect(b_ok, &QPushButton::clicked, this, &Trtf_files_insupd_frm::b_okClick);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(se_height, &QSpinBox::valueChanged, this, &Trtf_files_insupd_frm::spinChanged);
    connect(se_width, &QSpinBox::valueChanged, this, &Trtf_files_insupd_frm::spinChanged);
    connect(e_file, &QLineEdit::editingFinished, this, [this] {
        if (!e_file->text().trimmed().isEmpty())
            LoadFile(e_file->text().trimmed());
    });
    connect(b_file, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("RTF (*.rtf)"));
        if (!path.isEmpty()) {
            e_file->setText(path);
            // setText does not emit editingFinished, so the handler above does not run and the
            // file has to be loaded here.
            LoadFile(path);
        }
    });
    resize(560, 320);
    // Lays out the children now, although the window is not shown yet. Without it re_head would
    // still have its default size and the next line would measure a wrong frame.
    layout->activate();
    // If the editor is laid out at 540 x 200 in the 560 x 320 window, the frame is 20 x 120 and
    // the maximum window size 750 x 1170.
    m_frame = size() - re_head->size();
    setMaximumSize(m_frame + QSize(kRtfMaxWidth, kRtfMaxHeight));
    FinishCreate();
}

bool Trtf_files_insupd_frm::LoadFile(const QString &path)
{
    QFile file(path);
    // A folder or a missing path gets the same message as a file that cannot be opened, and the
    // editor's text is left as it was.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        AppMessageDlg(FormatB(GetLangText(1100131, QStringLiteral("A(z) \"%s\" fájl nem található!")), {path}),
                      mtWarning, mbOK);
        return false;
    }
    // A text block is small; anything larger is not one.
    qiro::report::ReadRtfIntoDocument(file.read(16 * 1024 * 1024), *re_head->document());
    return true;
}

void Trtf_files_insupd_frm::SetEditorSize(int width, int height)
{
    // Without the flag the first setValue would resize the window through spinChanged while the
    // other box still held its old number.
    m_sizing = true;
    se_width->setValue(width);
    se_height->setValue(height);
    m_sizing = false;
    // Reading the numbers back from the boxes applies their ranges: a request for 900 x 5 gives
    // 730 x 10.
    resize(m_frame + QSize(se_width->value(), se_height->value()));
}

void Trtf_files_insupd_frm::spinChanged()
{
    if (m_sizing)
        return;
    // The resize would otherwise come back through resizeEvent and write the laid out size over
    // the number the user is typing.
    m_sizing = true;
    resize(m_frame + QSize(se_width->value(), se_height->value()));
    m_sizing = false;
}

void Trtf_files_insupd_frm::resizeEvent(QResizeEvent *e)
{
    TZForm::resizeEvent(e);
    // A resize can arrive while the constructor is still building the window. Without a layout
    // there may be no editor or spin boxes to read.
    if (m_sizing || !layout())
        return;
    // The editor's geometry must be up to date before its size is read; otherwise the boxes would
    // show the size before this resize.
    layout()->activate();
    m_sizing = true;
    se_width->setValue(re_head->width());
    se_height->setValue(re_head->height());
    m_sizing = false;
}

void Trtf_files_insupd_frm::showEvent(QShowEvent *e)
{
    TZForm::showEvent(e);
    resize(m_frame + QSize(se_width->value(), se_height->value()));
}

void Trtf_files_insupd_frm::b_okClick()
{
    const QString name = e_name->text().trimmed();
    if (name.isEmpty()) {
        AppMessageDlg(FormatB(GetLangText(-30089, QStringLiteral("%s required!")),
                              {GetLangText(1000053, QStringLiteral("Megnevezés"))}),
                      mtWarning, mbOK);
        e_name->setFocus();
        return;
    }
    // The empty test above has to come first, because an empty name counts as plain here.
    if (!RtfIsPlainName(name)) {
        AppMessageDlg(GetLangText(99999, QStringLiteral("A megnevezés fájlnév: nem tartalmazhat / \\ : jelet és nem "
                                                        "kezdődhet ponttal!")),
                      mtWarning, mbOK);
        e_name->setFocus();
        return;
    }
    const QString folder = qiro::PrivateTempFolder();
    TZRpcClientDBSession *session = RtfSession();
    if (folder.isEmpty() || !session)
        return;
    const QString local = folder + name;
    try {
        QFile file(local);
        // Throwing puts this failure on the same path as a server error: the local copy is
        // removed, the message shown, and the window stays open with the text.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error(QStringLiteral("Cannot write %1").arg(local).toStdString());
        file.write(qiro::report::WriteRtfFromDocument(*re_head->document()));
        // Closing flushes the buffered data, so that WriteToServer finds the complete file on
        // disk.
        file.close();
        // The text goes to the server before the name and size are recorded. If the transfer
        // throws, write_rtf_file is not called and no entry is made for a text that did not
        // arrive.
        session->GetCopy()->WriteToServer(local, QStringLiteral("rtf"), name);
        QFile::remove(local);
        // The size recorded is the editor's actual one, not the numbers in the spin boxes.
        RunRegisterProc(QStringLiteral("write_rtf_file"),
                        {{QStringLiteral("pname"), name},
                         {QStringLiteral("pheight"), re_head->height()},
                         {QStringLiteral("pwidth"), re_head->width()}});
    } catch (const std::exception &e) {
        QFile::remove(local);
        ShowRegisterError(this, e);
        return;
    }
    accept();
}

bool EditRtfFile(const QString &name, int width, int height, QString *savedName)
{
    Trtf_files_insupd_frm window(QApplication::activeWindow());
    if (!name.isEmpty()) {
        TZRpcClientDBSession *session = RtfSession();
        const QString folder = qiro::PrivateTempFolder();
        if (!session || folder.isEmpty())
            return false;
        const QString server = QStringLiteral("rtf/") + name;
        try {
            // The name becomes part of a server path and of a local path, so an existing block's
            // name is tested like a typed one.
            if (!RtfIsPlainName(name) || !session->GetCopy()->ExistsOnServer(server)) {
                AppMessageDlg(FormatB(GetLangText(1100131, QStringLiteral("A(z) \"%s\" fájl nem található!")), {name}),
                              mtWarning, mbOK);
                return false;
            }
            const QString local = folder + name;
            session->GetCopy()->ReadFromServer(server, local);
            window.LoadFile(local);
            // The text is already in the editor's document, so the temporary copy has done its
            // work before the window opens.
            QFile::remove(local);
        } catch (const std::exception &e) {
            ShowRegisterError(nullptr, e);
            return false;
        }
        window.e_name->setText(name);
        // The name ties the server's file to its row. Saving under another name would make a
        // second block instead of renaming this one.
        window.e_name->setReadOnly(true);
    }
    window.SetEditorSize(width > 0 ? width : 400, height > 0 ? height : 100);
    if (window.exec() != QDialog::Accepted)
        return false;
    // Filled just after a successful save; on the other paths the caller's string keeps its value.
    if (savedName)
        *savedName = window.e_name->text().trimmed();
    return true;
}

QString ChooseRtfFileFromRegister(const QString &name)
{
    Trtf_files_frm window(true, QApplication::activeWindow());
    window.RefreshList();
    // RefreshList has already focused the first row, so an empty or unknown name leaves the user
    // there.
    window.LocateName(name);
    // The window object outlives exec, so the name can still be read from its open query.
    // Cancelling gives an empty name.
    return window.exec() == QDialog::Accepted ? window.CurrentName() : QString();
}

void ShowRtfFiles()
{
    Trtf_files_frm window(false, QApplication::activeWindow());
    window.RefreshList();
    window.exec();
}
