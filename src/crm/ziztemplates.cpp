/*
 * Lets the user list the message types, edit the template of one, insert field tokens into it and
 * send a test message. The list passes the focused row to the editor and runs its query again
 * afterwards. The editor opens the field chooser beside itself and the test window on top; those
 * three share zizOpenFields, which loads the fields linked to a type. A plain template is kept in
 * the database with field ids and shown with bracketed variable names, so texts are converted on
 * loading, comparing and saving. An HTML template is kept as a file under rtf/ on the server, and
 * its database column holds the file name.
 */
#include "crm/ziztemplates.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "framework/zizengine.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/datamod.h"
#include "shell/zizdm.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

const QString kZizCaption = QStringLiteral("ZIZ / E-mail üzenet sablonok");

// The object name is set apart from the caption, because the caption depends on the language. The
// button belongs to the given owner, which deletes it.
TZButton *zizButton(QWidget *owner, const char *name, int textId, const char *text)
{
    auto *b = new TZButton(GetLangText(textId, QString::fromUtf8(text)), owner);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// Throws when there is no data module, so callers use the reference without a null check.
Tdata_mod &zizTplDm()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        throw Exception(QStringLiteral("The global data module is missing."));
    return *dm;
}

// Runs the field query of the editor, the chooser or the test window for one message type. The SQL
// set on q must have both :langid and :psms_type_id. The query is closed first, so calling this on
// an open query reads the rows again with the new parameters; the session is set anew on each call
// too.
void zizOpenFields(TZRpcClientDBQuery *q, int typeId)
{
    q->Close();
    q->SetSession(zizTplDm().GetAppSession());
    q->ParamByName(QStringLiteral("langid"))->value = ZizLanguageId();
    q->ParamByName(QStringLiteral("langid"))->dataType = ftInteger;
    q->ParamByName(QStringLiteral("psms_type_id"))->value = typeId;
    q->ParamByName(QStringLiteral("psms_type_id"))->dataType = ftInteger;
    q->Open();
}

// An HTML template is stored under a name made from its type, never a name from outside.
QString zizHtmlFileName(int typeId)
{
    return QStringLiteral("ziz_type_%1.html").arg(typeId);
}

// True for a bare file name. The name is appended to "rtf/" on the server and to a local temporary
// folder, so nothing that could lead to another folder may pass: "ziz_type_7.html" is accepted,
// while an empty name, "a/b.html" and "a..b.html" are refused.
bool zizPlainName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QStringLiteral(".."));
}

// A file that cannot be opened gives an empty string, the same as an empty file, so a caller that
// must tell them apart has to check for the file first.
QString zizReadUtf8(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// The value cells of the test window take at most 20 characters.
class ZizValueDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The editor carries its row number in the "zizRow" property, because the event filter
    // receives just the editor widget and needs to know which row follows.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            line->setMaxLength(20);
        if (editor)
            editor->setProperty("zizRow", index.row());
        return editor;
    }

protected:
    // Enter takes the value and goes on to the next field's value.
    bool eventFilter(QObject *object, QEvent *event) override
    {
        // The table is found through the delegate's parent, so the delegate must be created with
        // the table as its parent, as the test window does. With another parent the cast gives
        // null and keys get the standard handling.
        auto *editor = qobject_cast<QWidget *>(object);
        auto *table = qobject_cast<QTableWidget *>(parent());
        if (editor && table && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Read before the editor is closed, since closing hands the widget over for
                // deletion.
                const int next = editor->property("zizRow").toInt() + 1;
                // The commit has to come before the close; a closed editor with no commit loses
                // the typed text.
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                // In a table of three rows, Enter in row 0 opens the value of row 1, while in row
                // 2 next is 3 and the editor just closes. The item in column 1 exists because the
                // test window fills both cells of a row when it inserts it.
                if (next < table->rowCount()) {
                    table->setCurrentCell(next, 1);
                    table->editItem(table->item(next, 1));
                }
                // The key is used up here, so the base delegate does not commit and close a second
                // time.
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }
};

} // namespace

// --- The list of message types --------------------------------------------------------

Tsms_template_frm::Tsms_template_frm(QWidget *owner)
    : TZForm(owner), m_query(std::make_unique<TZRpcClientDBQuery>()), m_source(std::make_unique<TDataSource>())
{
    SetName(QStringLiteral("sms_template_frm"));
    Language()->SetLanguageID(1104504);
    setWindowTitle(GetLangText(1104504, kZizCaption));
    EnsureZizDM();
    // Type 18 is listed just when the legacy_send_invoice_by_email flag has a value, and deleted
    // types are left out. The aliases id and name and the other column names are read by name in
    // btn_editClick and Reload, so they must change together.
    m_query->SetSql({QStringLiteral(
        "SELECT paramsname('ziz_type',:langid,s.ziz_type_id) name, s.ziz_type_id AS id, s.message_type_id AS "
        "message_type_id, s.template AS template, s.format_type, s.subject, s.filemask FROM ziz_type s WHERE ( "
        "s.ziz_type_id <> 18 OR system_flg_value('legacy_send_invoice_by_email') IS NOT NULL) AND s.deleted is NULL")});
    m_source->SetDataSet(m_query.get());
    cxGrid_templates = new TZcxGrid(this);
    cxGrid_templates->setObjectName(QStringLiteral("cxGrid_templates"));
    cxGrid_templatesDBTableView1 = cxGrid_templates->CreateView();
    cxGrid_templatesDBTableView1->setObjectName(QStringLiteral("cxGrid_templatesDBTableView1"));
    TZcxGridDBColumn *name = cxGrid_templatesDBTableView1->CreateColumn();
    name->SetFieldName(QStringLiteral("name"));
    name->SetCaption(GetLangText(1104504, QStringLiteral("Message types")));
    // Because the view sorts by name, a row number of the view is not a record number of the
    // query; RowPosition translates between them.
    name->SetSortOrder(qiro::grid::SortOrder::Ascending);
    cxGrid_templatesDBTableView1->horizontalHeader()->setStretchLastSection(true);
    cxGrid_templatesDBTableView1->SetDataSource(m_source.get());
    btn_edit = zizButton(this, "btn_edit", 2001413, "Edit");
    btn_ok = zizButton(this, "btn_ok", 1104512, "Exit");
    connect(btn_edit, &QAbstractButton::clicked, this, [this] { btn_editClick(); });
    connect(cxGrid_templatesDBTableView1, &QAbstractItemView::doubleClicked, this, [this] { btn_editClick(); });
    connect(btn_ok, &QAbstractButton::clicked, this, [this] { done(QDialog::Accepted); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn_edit);
    buttons->addWidget(btn_ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cxGrid_templates);
    layout->addLayout(buttons);
    resize(520, 420);
    FinishCreate();
    // Comes last, when the query, the data source and the grid are connected.
    Reload();
}

Tsms_template_frm::~Tsms_template_frm()
{
    // The grid is a child widget and is destroyed by the base class, after the query and the data
    // source held by this class are gone. Detaching it first keeps it from reaching them.
    cxGrid_templatesDBTableView1->SetDataSource(nullptr);
}

// Reads the types again and puts the focus back on the type edited last. The focus has to be found
// by id, because a changed name can move the row to another place in the sort order.
void Tsms_template_frm::Reload()
{
    m_query->Close();
    m_query->SetSession(zizTplDm().GetAppSession());
    m_query->ParamByName(QStringLiteral("langid"))->value = ZizLanguageId();
    m_query->ParamByName(QStringLiteral("langid"))->dataType = ftInteger;
    m_query->Open();
    // The id is 0 until a row has been opened for editing, so the first load leaves the focus
    // alone.
    if (m_editedId == 0)
        return;
    const TField *id = m_query->FieldByName(QStringLiteral("id"));
    for (int row = 0; row < cxGrid_templatesDBTableView1->RowCount(); ++row) {
        // The row is a place in the sorted view, and ValueAt wants the record's place in the
        // query. If the type is no longer in the list, the loop ends with the focus unchanged.
        if (m_query->ValueAt(cxGrid_templatesDBTableView1->RowPosition(row), id).toInt() == m_editedId) {
            cxGrid_templatesDBTableView1->SetFocusedRowIndex(row);
            break;
        }
    }
}

// Called by the button and by a double click in the grid. The row's values are passed to the modal
// editor, and the list is read again whatever the editor returns.
void Tsms_template_frm::btn_editClick()
{
    const int row = cxGrid_templatesDBTableView1->FocusedRowIndex();
    // No row is focused, for instance in an empty list.
    if (row < 0)
        return;
    const int position = cxGrid_templatesDBTableView1->RowPosition(row);
    const auto cell = [&](const char *field) { return m_query->ValueAt(position, m_query->FieldByName(QString::fromLatin1(field))); };
    // Kept as a member so that Reload can find the same type after the editor closes.
    m_editedId = cell("id").toInt();
    EditZizTemplate(m_editedId, cell("name").toString(), cell("format_type").toString(), cell("template").toString(),
                    cell("message_type_id").toInt(), cell("subject").toString(), cell("filemask").toString());
    Reload();
}

void ShowZizTemplates()
{
    Tsms_template_frm window(QApplication::activeWindow());
    window.ShowModal();
}

// --- The template editor -----------------------------------------------------------------

Tsms_temp_edit_frm::Tsms_temp_edit_frm(QWidget *owner) : TZForm(owner), m_fields(std::make_unique<TZRpcClientDBQuery>())
{
    SetName(QStringLiteral("sms_temp_edit_frm"));
    Language()->SetLanguageID(1104504);
    setWindowTitle(GetLangText(1104504, kZizCaption));
    EnsureZizDM();
    // Each row is one field linked to the type, and each repeats the type's template and
    // message_type_id, so these two are read from row 0. The id and variable columns form the
    // table that TemplateToDisplay and TemplateToStored translate with.
    m_fields->SetSql({QStringLiteral(
        "SELECT f.message_fields_id AS id, p.description AS name, p.memo AS variable, l.ziz_type_id, s.template, "
        "s.message_type_id FROM ziz_type s, ziz_message_fields f, ziz_message_fields_lnk l, params_name p WHERE "
        "s.ziz_type_id = l.ziz_type_id and l.ziz_type_id = :psms_type_id and p.record_id = f.message_fields_id and "
        "f.message_fields_id = l.message_fields_id and f.deleted is Null and p.table_id = "
        "get_table_id('ziz_message_fields') and p.lang_id = :langid")});
    e_name = new QLineEdit(this);
    e_name->setObjectName(QStringLiteral("e_name"));
    e_name->setReadOnly(true);
    m_template = new QPlainTextEdit(this);
    m_template->setObjectName(QStringLiteral("m_template"));
    m_template->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_subject = new QLineEdit(this);
    m_subject->setObjectName(QStringLiteral("m_subject"));
    m_subject->setMaxLength(255);
    m_filemask = new QLineEdit(this);
    m_filemask->setObjectName(QStringLiteral("m_filemask"));
    m_filemask->setMaxLength(255);
    lb_subject = new QLabel(GetLangText(1011041, QStringLiteral("&Tárgy")), this);
    lb_subject->setBuddy(m_subject);
    lb_filemask = new QLabel(GetLangText(1104516, QStringLiteral("File mask")), this);
    lb_filemask->setBuddy(m_filemask);
    rb_template_type = new QGroupBox(this);
    rb_template_type->setObjectName(QStringLiteral("rb_template_type"));
    rb_plain = new QRadioButton(QStringLiteral("Plain"), rb_template_type);
    rb_plain->setObjectName(QStringLiteral("rb_plain"));
    rb_html = new QRadioButton(QStringLiteral("Html"), rb_template_type);
    rb_html->setObjectName(QStringLiteral("rb_html"));
    // Set before the signals are connected, so ApplyTemplateType does not run on a half-built
    // window.
    rb_plain->setChecked(true);
    auto *radios = new QHBoxLayout(rb_template_type);
    radios->addWidget(rb_plain);
    radios->addWidget(rb_html);
    lb_filename = new QLabel(QStringLiteral("Import file"), this);
    e_filename = new QLineEdit(this);
    e_filename->setObjectName(QStringLiteral("e_filename"));
    btn_filename = new TZButton(QStringLiteral("..."), this);
    btn_filename->setObjectName(QStringLiteral("btn_filename"));
    btn_edit = zizButton(this, "btn_edit", 1104509, "Insert field to the cursor");
    btn_test = zizButton(this, "btn_test", 1104513, "Test");
    btn_save = zizButton(this, "btn_save", 1104508, "Save");
    btn_ok = zizButton(this, "btn_ok", 1104512, "Exit");
    btn_exit = zizButton(this, "btn_exit", 1104512, "Exit");
    // Stays off until an edit differs from what is stored or a file is imported.
    btn_save->setEnabled(false);

    auto *form = new QFormLayout;
    form->addRow(e_name);
    form->addRow(rb_template_type);
    auto *file = new QHBoxLayout;
    file->addWidget(e_filename);
    file->addWidget(btn_filename);
    form->addRow(lb_filename, file);
    form->addRow(lb_subject, m_subject);
    form->addRow(lb_filemask, m_filemask);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btn_edit);
    buttons->addWidget(btn_test);
    buttons->addStretch();
    buttons->addWidget(btn_save);
    buttons->addWidget(btn_ok);
    buttons->addWidget(btn_exit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_template, 1);
    layout->addLayout(buttons);
    resize(640, 480);

    // These three can take a field from the chooser. The filter notes which of them lost the focus
    // last, as the focus is elsewhere by the time the chooser inserts.
    for (QWidget *editor : {static_cast<QWidget *>(m_template), static_cast<QWidget *>(m_subject),
                            static_cast<QWidget *>(m_filemask)})
        editor->installEventFilter(this);
    connect(m_template, &QPlainTextEdit::textChanged, this, [this] { UpdateSaveButton(); });
    connect(m_subject, &QLineEdit::textChanged, this, [this] { UpdateSaveButton(); });
    connect(m_filemask, &QLineEdit::textChanged, this, [this] { UpdateSaveButton(); });
    // One connection is enough: the two radio buttons share a parent and exclude each other, so
    // rb_html toggles on a switch in either direction.
    connect(rb_html, &QRadioButton::toggled, this, [this] { ApplyTemplateType(); });
    connect(e_filename, &QLineEdit::textChanged, this, [this] { LoadImportFile(); });
    connect(btn_filename, &QAbstractButton::clicked, this, [this] {
        // A cancelled dialog returns an empty name, and the path entered before stays. Setting a
        // new path starts LoadImportFile through textChanged.
        const QString name = QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("HTML (*.html *.htm)"));
        if (!name.isEmpty())
            e_filename->setText(name);
    });
    connect(btn_edit, &QAbstractButton::clicked, this, [this] { OpenFields(); });
    // The test window reads the template from the database again, so edits that are not saved yet
    // take no part in the test.
    connect(btn_test, &QAbstractButton::clicked, this, [this] {
        if (CheckZizGatewaySettings())
            ShowZizTestSend(m_typeId, m_typeName);
    });
    // The attempt to save is followed by the normal way out. After a plain save, CloseCheck finds
    // the text equal to the stored one and the window closes without a question; after a refused
    // save, a text that still differs brings up the question there.
    connect(btn_save, &QAbstractButton::clicked, this, [this] {
        CheckAndSaveTemplate();
        reject();
    });
    connect(btn_ok, &QAbstractButton::clicked, this, [this] { reject(); });
    connect(btn_exit, &QAbstractButton::clicked, this, [this] { reject(); });
    FinishCreate();
    // No toggled signal has arrived yet, so the visibility of the import controls is set here for
    // the first time.
    ApplyTemplateType();
}

Tsms_temp_edit_frm::~Tsms_temp_edit_frm()
{
    if (m_chooser)
        m_chooser->deleteLater();
}

bool Tsms_temp_edit_frm::IsHtml() const
{
    return rb_html->isChecked();
}

// The template column as it was at the last opening of m_fields, or an empty string when there is
// no row. For an HTML type this is the name of the file, not its text.
QString Tsms_temp_edit_frm::StoredTemplate()
{
    const TField *f = m_fields->FindField(QStringLiteral("template"));
    return f && !m_fields->IsEmpty() ? m_fields->ValueAt(0, f).toString() : QString();
}

// Fills the editor for one type and must run before the window is shown. The plain template comes
// from the field query rather than from templ; templ is used as the file name when formatType is
// not empty. For an HTML type the text set first is replaced by the content of the server's file.
void Tsms_temp_edit_frm::Open(int typeId, const QString &name, const QString &formatType, const QString &templ,
                              int channel, const QString &subject, const QString &fileMask)
{
    // While this is set, the change signals fired by the filling below neither enable Save nor
    // import a file, and ApplyTemplateType leaves the import path alone.
    m_loading = true;
    m_typeId = typeId;
    m_typeName = name;
    m_channel = channel;
    zizOpenFields(m_fields.get(), typeId);
    // The fields must be open by now, because both the stored text and the variable names are read
    // from them.
    m_template->setPlainText(TemplateToDisplay(StoredTemplate()));
    const TField *kind = m_fields->FindField(QStringLiteral("message_type_id"));
    // Channel 2 is e-mail. The subject, the file mask and the choice between plain and HTML are
    // shown for that channel and hidden for others.
    const bool email = kind && !m_fields->IsEmpty() && m_fields->ValueAt(0, kind).toInt() == 2;
    for (QWidget *w : {static_cast<QWidget *>(m_subject), static_cast<QWidget *>(m_filemask),
                       static_cast<QWidget *>(lb_subject), static_cast<QWidget *>(lb_filemask),
                       static_cast<QWidget *>(rb_template_type)})
        w->setVisible(email);
    // Kept in stored form, with ids, as the base for later comparisons. For other channels they
    // are empty and play no part, since the hidden fields are left out of the comparison.
    m_storedSubject = email ? subject : QString();
    m_storedFileMask = email ? fileMask : QString();
    if (email) {
        m_subject->setText(TemplateToDisplay(subject));
        m_filemask->setText(TemplateToDisplay(fileMask));
    }
    e_name->setText(name);
    // Any non-empty format type counts as HTML; SaveTemplate writes null for a plain template.
    if (!formatType.isEmpty()) {
        rb_html->setChecked(true);
        TZCopy copy(zizTplDm().GetAppSession());
        if (zizPlainName(templ) && copy.ExistsOnServer(QStringLiteral("rtf/") + templ)) {
            // The folder and the downloaded copy are removed at the end of this block, so the text
            // has to be read into the memo before that.
            QTemporaryDir dir;
            const QString local = dir.filePath(templ);
            copy.ReadFromServer(QStringLiteral("rtf/") + templ, local);
            m_template->setPlainText(zizReadUtf8(local));
        } else {
            // The name was refused or the server does not have the file. The user is told, and the
            // editor goes on in plain mode.
            AppMessageDlg(FormatB(GetLangText(1100131, QStringLiteral("A(z) \"%s\" fájl nem található!")), {templ}),
                          mtWarning, mbOK);
            rb_plain->setChecked(true);
        }
    }
    // Called directly because toggled is not fired when the radio button already had the right
    // state. It has to come before m_loading is cleared.
    ApplyTemplateType();
    m_loading = false;
    m_closing = false;
    // Opening counts as no change, so Save starts disabled whatever was loaded.
    btn_save->setEnabled(false);
}

// Turns field ids into variable names for the user. When a parsed pair has 12 as its first part
// and the row with id 12 has the variable NAME, its second part becomes [NAME]. A number with no
// matching row gives an empty pair of brackets. It works on the rows already in m_fields and does
// not query the server, which matters as UpdateSaveButton calls it on each change of the text.
QString Tsms_temp_edit_frm::TemplateToDisplay(const QString &stored)
{
    TZizFieldList list = ParseTemplateFields(stored, 1, true);
    const TField *id = m_fields->FindField(QStringLiteral("id"));
    const TField *variable = m_fields->FindField(QStringLiteral("variable"));
    for (auto &pair : list) {
        // A first part that is not a number leaves ok false, and the search loop is then not
        // entered.
        bool ok = false;
        const int number = pair.first.toInt(&ok);
        QString name;
        for (int i = 0; ok && id && variable && i < m_fields->RecordCount(); ++i)
            if (m_fields->ValueAt(i, id).toInt() == number)
                name = m_fields->ValueAt(i, variable).toString();
        pair.second = QLatin1Char('[') + name + QLatin1Char(']');
    }
    return ReplaceTemplateFields(stored, list, true);
}

// The reverse of TemplateToDisplay: names typed in brackets become field ids. It opens m_fields
// again, so StoredTemplate returns fresh data after this call, and each call costs a round trip to
// the server.
QString Tsms_temp_edit_frm::TemplateToStored(const QString &shown)
{
    TZizFieldList list = ParseTemplateFields(shown, 0, true);
    zizOpenFields(m_fields.get(), m_typeId);
    // The columns are looked up after the query was opened again, not before, so that they belong
    // to the present result.
    const TField *id = m_fields->FindField(QStringLiteral("id"));
    const TField *variable = m_fields->FindField(QStringLiteral("variable"));
    // Collects the pairs whose name matched a field of this type; an unknown name is not handed on
    // for replacement. The match is exact, upper and lower case included, and the first matching
    // row is taken.
    TZizFieldList kept;
    for (auto pair : list) {
        for (int i = 0; id && variable && i < m_fields->RecordCount(); ++i) {
            if (m_fields->ValueAt(i, variable).toString() == pair.second) {
                TZizFieldList one{pair};
                SetTemplateFieldValue(one, m_fields->ValueAt(i, id).toString(), pair.second, true);
                kept << one.first();
                break;
            }
        }
    }
    return ReplaceTemplateFields(shown, kept, false);
}

// Looks for the first bracketed name in the template that is not a field of this type. If there is
// one, it is selected in the memo, a message names it and the result is false; later ones come up
// at the next attempt. A template without fields passes.
bool Tsms_temp_edit_frm::CheckTemplateVariables()
{
    const QString text = m_template->toPlainText();
    const TZizFieldList tokens = ParseTemplateFields(text, 0, false);
    const TField *variable = m_fields->FindField(QStringLiteral("variable"));
    for (const auto &pair : tokens) {
        bool known = false;
        for (int i = 0; variable && i < m_fields->RecordCount(); ++i)
            known = known || m_fields->ValueAt(i, variable).toString() == pair.second;
        if (known)
            continue;
        // In "Dear [abc]" the bracket is at 5, so the selection runs from 6 to 9 and covers abc
        // without its brackets. When the same name occurs more than once, the first place is
        // selected.
        const int at = text.indexOf(QLatin1Char('[') + pair.second + QLatin1Char(']'));
        if (at >= 0) {
            QTextCursor cursor = m_template->textCursor();
            cursor.setPosition(at + 1);
            cursor.setPosition(at + 1 + int(pair.second.size()), QTextCursor::KeepAnchor);
            m_template->setTextCursor(cursor);
        }
        AppMessageDlg(FormatB(GetLangText(1104532, QStringLiteral("Ismeretlen mező: \"%s\"")), {pair.second}),
                      mtWarning, mbOK);
        return false;
    }
    return true;
}

// Returns true when the template was saved and false when a check refused it, in which case
// nothing was written. The bracket and field checks apply to plain templates; HTML text is saved
// as it is.
bool Tsms_temp_edit_frm::CheckAndSaveTemplate()
{
    if (IsHtml()) {
        SaveTemplate();
        // Lets the reject() that follows pass CloseCheck at once. The plain branch leaves the flag
        // alone and relies on the comparison there.
        m_closing = true;
        return true;
    }
    // Checked before the field names, so a user with an unclosed bracket gets the message about
    // brackets first.
    if (!CheckTemplateBrackets(m_template->toPlainText())) {
        AppMessageDlg(GetLangText(1104531, QStringLiteral("A sablon zárójelei nem párosak!")), mtWarning, mbOK);
        return false;
    }
    if (!CheckTemplateVariables())
        return false;
    SaveTemplate();
    return true;
}

// Writes the template and then the type's row. For HTML the text goes into a file on the server
// and templ becomes its name; for plain text templ is the text itself with field ids. The file is
// handled first, so if the local copy cannot be opened the exception leaves the row unchanged.
void Tsms_temp_edit_frm::SaveTemplate()
{
    QString templ;
    Tdata_mod &dm = zizTplDm();
    if (IsHtml()) {
        // The file goes to the store under a name made from the type.
        templ = zizHtmlFileName(m_typeId);
        // Must outlive the upload below, as the local file vanishes with it.
        QTemporaryDir dir;
        const QString local = dir.filePath(templ);
        QFile file(local);
        if (!file.open(QIODevice::WriteOnly))
            throw Exception(QStringLiteral("The template file cannot be written: %1").arg(local));
        file.write(m_template->toPlainText().toUtf8());
        // Closing flushes the text to disk; the upload that follows reads the file by its path.
        file.close();
        TZCopy copy(dm.GetAppSession());
        copy.WriteToServer(local, QStringLiteral("rtf/"), templ);
    } else {
        // Leading and trailing blanks are dropped here, and CloseCheck trims in the same way, so a
        // saved text compares as equal.
        templ = TemplateToStored(m_template->toPlainText().trimmed());
    }
    const QString subject = TemplateToStored(m_subject->text().trimmed());
    const QString fileMask = TemplateToStored(m_filemask->text().trimmed());
    TZRpcClientDBStoredProc *sp = dm.stpCommon();
    sp->SetStoredProcName(QStringLiteral("update_ziz_type"));
    // Parameters left from an earlier procedure must not go along with this call.
    sp->Params().clear();
    // Adds one input parameter by name. The format type is HTML or null, and subject and file mask
    // are null when their fields are hidden, that is for a type that is not e-mail. isHidden tells
    // whether the field itself was hidden, even while the window is not on screen, where isVisible
    // would be false for all fields.
    const auto set = [sp](const char *name, TFieldType type, const QVariant &value) {
        sp->ParamByName(QString::fromLatin1(name)) = {QString::fromLatin1(name), type, qiro::ParamType::Input, value};
    };
    set("pZIZ_TYPE_ID", ftInteger, m_typeId);
    set("pMESSAGE_TYPE_ID", ftInteger, m_channel);
    set("pZIZ_TYPE_NAME", ftString, e_name->text());
    set("pLANG_ID", ftInteger, ZizLanguageId());
    set("pTEMPLATE", ftString, templ);
    set("pFORMAT_TYPE", ftString, IsHtml() ? QVariant(QStringLiteral("HTML")) : QVariant());
    set("pSUBJECT", ftString, m_subject->isVisible() || !m_subject->isHidden() ? QVariant(subject) : QVariant());
    set("pFILEMASK", ftString, !m_filemask->isHidden() ? QVariant(fileMask) : QVariant());
    set("pDELETED", ftString, QVariant());
    set("pCOMMIT", ftString, QStringLiteral("y"));
    sp->ExecProc();
    // Reads the row again, so StoredTemplate returns the text just saved and later edits are
    // compared with it.
    zizOpenFields(m_fields.get(), m_typeId);
    m_storedSubject = subject;
    m_storedFileMask = fileMask;
    btn_save->setEnabled(false);
}

// Enables Save when a shown text differs from its stored form, and disables it again when the user
// undoes the edit. The texts are compared as displayed and untrimmed: a blank added at the end
// enables Save, though CloseCheck, which trims, does not count it.
void Tsms_temp_edit_frm::UpdateSaveButton()
{
    // In HTML mode the template column holds a file name, so a comparison with the text would mean
    // nothing; the button keeps its state here and LoadImportFile enables it.
    if (m_loading || IsHtml())
        return;
    // The subject and the file mask count too: their edits are never dropped unasked.
    const bool changed = m_template->toPlainText() != TemplateToDisplay(StoredTemplate()) ||
                         (!m_subject->isHidden() && m_subject->text() != TemplateToDisplay(m_storedSubject)) ||
                         (!m_filemask->isHidden() && m_filemask->text() != TemplateToDisplay(m_storedFileMask));
    btn_save->setEnabled(changed);
}

// Shows the import controls for HTML and hides them for plain text. The text in the memo is kept
// on a switch.
void Tsms_temp_edit_frm::ApplyTemplateType()
{
    const bool html = IsHtml();
    lb_filename->setVisible(html);
    e_filename->setVisible(html);
    btn_filename->setVisible(html);
    // Clearing the path fires LoadImportFile, which returns at once on the empty name.
    if (!html && !m_loading)
        e_filename->clear();
}

// Replaces the memo's text with the content of the chosen local file. The server is not touched
// until the user saves.
void Tsms_temp_edit_frm::LoadImportFile()
{
    const QString name = e_filename->text();
    if (name.isEmpty() || m_loading)
        return;
    if (!QFileInfo::exists(name)) {
        AppMessageDlg(FormatB(GetLangText(1100131, QStringLiteral("A(z) \"%s\" fájl nem található!")), {name}),
                      mtWarning, mbOK);
        return;
    }
    m_template->setPlainText(zizReadUtf8(name));
    // The change signal of the new text does not reach the button in HTML mode, so it is enabled
    // by hand.
    btn_save->setEnabled(true);
}

// The editor that last lost the focus, recognised by its object name. Before any of them has lost
// it, the template is the target.
QWidget *Tsms_temp_edit_frm::FieldTarget() const
{
    if (m_lastEditor == QLatin1String("m_subject"))
        return m_subject;
    if (m_lastEditor == QLatin1String("m_filemask"))
        return m_filemask;
    return m_template;
}

// Opens the chooser for the editor used last. It is not modal, so this returns while the chooser
// is still on screen and the insertion happens later in btn_insertClick.
void Tsms_temp_edit_frm::OpenFields()
{
    QWidget *target = FieldTarget();
    // The target may be the memo or one of the two line edits, and these return their text by
    // different methods; FieldTarget returns no other type, so the static cast holds.
    const bool empty = target == m_template ? m_template->toPlainText().isEmpty()
                                            : static_cast<QLineEdit *>(target)->text().isEmpty();
    if (empty) {
        AppMessageDlg(GetLangText(1104511, QStringLiteral("Text of template have not be empty!")), mtWarning, mbOK);
        m_template->setFocus();
        return;
    }
    // An earlier chooser may still point at another target, so it is closed before a new one is
    // made.
    if (m_chooser)
        m_chooser->close();
    m_chooser = new Tsms_field_frm(target, m_typeId, m_typeName, this);
    // The chooser has no other owner than the editor, so without this closed choosers would pile
    // up until the editor is destroyed.
    m_chooser->setAttribute(Qt::WA_DeleteOnClose);
    m_chooser->show();
    m_chooser->activateWindow();
}

// Notes the editor that loses the focus and passes the event on, so the widget still handles it as
// usual.
bool Tsms_temp_edit_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut &&
        (watched == m_template || watched == m_subject || watched == m_filemask))
        m_lastEditor = watched->objectName();
    return TZForm::eventFilter(watched, event);
}

// A show that comes from the window system, such as restoring a minimised window, is spontaneous
// and leaves the focus where the user had it.
void Tsms_temp_edit_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // The editor opens in the template, whatever control comes first.
    if (!event->spontaneous())
        m_template->setFocus();
}

// Decides whether the editor may close, asking about unsaved changes if there are some. True means
// go on, false means stay open.
bool Tsms_temp_edit_frm::CloseCheck()
{
    if (m_closing)
        return true;
    // Set before the question, so a second attempt to close meanwhile does not ask again. Both
    // ways back to the editor below must clear it, or the next close would skip the question.
    m_closing = true;
    setResult(QDialog::Accepted);
    if (!e_filename->text().isEmpty() || IsHtml())
        return true;
    QString stored;
    {
        // The template is read straight from the table, so the comparison is with what is saved
        // now. The block ends the query before the question waits for the user.
        TZRpcClientDBQuery q;
        q.SetSession(zizTplDm().GetAppSession());
        q.SetSql({QStringLiteral("select template, subject, filemask from ziz_type where ziz_type_id = :t")});
        q.ParamByName(QStringLiteral("t"))->value = m_typeId;
        q.ParamByName(QStringLiteral("t"))->dataType = ftInteger;
        q.Open();
        stored = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("template"))->AsString();
    }
    // Compared in stored form and trimmed, exactly as SaveTemplate would write it, so differences
    // that saving would remove do not raise the question. The hidden subject and file mask of
    // other channels are left out.
    const bool changed = TemplateToStored(m_template->toPlainText().trimmed()) != stored ||
                         (!m_subject->isHidden() && TemplateToStored(m_subject->text().trimmed()) != m_storedSubject) ||
                         (!m_filemask->isHidden() && TemplateToStored(m_filemask->text().trimmed()) != m_storedFileMask);
    if (!changed)
        return true;
    const int answer = AppMessageDlg(GetLangText(1104510, QStringLiteral("A sablon megváltozott. Menti a változásokat?")),
                                     mtConfirmation, TMsgDlgButtons(mbYes) | mbNo | mbCancel, mbYes);
    if (answer == mrCancel) {
        m_closing = false;
        return false;
    }
    // On yes with a failed check the editor stays open, so the user can correct the text that was
    // refused. On no the check is not run and the changes are given up.
    if (answer == mrYes && !CheckAndSaveTemplate()) {
        m_closing = false;
        return false;
    }
    return true;
}

// The common way out for Save and both Exit buttons. If CloseCheck refuses, nothing happens and
// the editor stays as it was.
void Tsms_temp_edit_frm::reject()
{
    if (!CloseCheck())
        return;
    if (m_chooser)
        m_chooser->close();
    // The result is Accepted even when the user chose not to save, so it tells that the editor was
    // closed, not that something was written.
    done(QDialog::Accepted);
}

// Opens the editor modally and returns when it is closed. True does not prove a save, which is why
// the list reads its rows again without looking at the result.
bool EditZizTemplate(int typeId, const QString &typeName, const QString &formatType, const QString &templ,
                     int channel, const QString &subject, const QString &fileMask)
{
    Tsms_temp_edit_frm editor(QApplication::activeWindow());
    editor.Open(typeId, typeName, formatType, templ, channel, subject, fileMask);
    return editor.ShowModal() == QDialog::Accepted;
}

// --- The field chooser ---------------------------------------------------------------------

Tsms_field_frm::Tsms_field_frm(QWidget *target, int typeId, const QString &typeName, QWidget *owner)
    : TZForm(owner, Qt::Tool), m_fields(std::make_unique<TZRpcClientDBQuery>()),
      m_source(std::make_unique<TDataSource>()), m_target(target)
{
    SetName(QStringLiteral("sms_field_frm"));
    Language()->SetLanguageID(1104504);
    setWindowTitle(GetLangText(1104504, kZizCaption));
    // The same links as in the editor's query, without the type's own row: the chooser needs the
    // fields, not the template. The column names must match the table of columns below.
    m_fields->SetSql({QStringLiteral(
        "SELECT f.message_fields_id AS id, p.description AS name, p.memo AS variable FROM ziz_message_fields f, "
        "ziz_message_fields_lnk l, params_name p WHERE l.ziz_type_id = :psms_type_id and p.record_id = "
        "f.message_fields_id and f.message_fields_id = l.message_fields_id and f.deleted is Null and p.table_id = "
        "get_table_id('ziz_message_fields') and p.lang_id = :langid")});
    m_source->SetDataSet(m_fields.get());
    e_name = new QLineEdit(typeName, this);
    e_name->setObjectName(QStringLiteral("e_name"));
    e_name->setReadOnly(true);
    cxGrid_fieklds = new TZcxGrid(this);
    cxGrid_fieklds->setObjectName(QStringLiteral("cxGrid_fieklds"));
    cxGrid_fiekldsDBTableView1 = cxGrid_fieklds->CreateView();
    cxGrid_fiekldsDBTableView1->setObjectName(QStringLiteral("cxGrid_fiekldsDBTableView1"));
    const struct
    {
        const char *field;
        int textId;
        const char *caption;
    } columns[] = {{"id", 1104506, "Field Ident"}, {"variable", 1104687, "Variable"}, {"name", 1104507, "Info"}};
    for (const auto &c : columns) {
        TZcxGridDBColumn *column = cxGrid_fiekldsDBTableView1->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.field));
        column->SetCaption(GetLangText(c.textId, QString::fromLatin1(c.caption)));
    }
    // Column 0 is the id, as it stands first in the table above. It is hidden but still sets the
    // order of the rows, so moving the entries there would hide and sort by another column.
    cxGrid_fiekldsDBTableView1->GetColumn(0)->SetSortOrder(qiro::grid::SortOrder::Ascending);
    cxGrid_fiekldsDBTableView1->GetColumn(0)->SetVisible(false);
    cxGrid_fiekldsDBTableView1->SetDataSource(m_source.get());
    btn_insert = zizButton(this, "btn_insert", 1104509, "Insert field to the cursor");
    btn_ok = zizButton(this, "btn_ok", 1104512, "Exit");
    connect(btn_insert, &QAbstractButton::clicked, this, [this] { btn_insertClick(); });
    connect(cxGrid_fiekldsDBTableView1, &QAbstractItemView::doubleClicked, this, [this] { btn_insertClick(); });
    connect(btn_ok, &QAbstractButton::clicked, this, [this] { close(); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn_insert);
    buttons->addWidget(btn_ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(e_name);
    layout->addWidget(cxGrid_fieklds);
    layout->addLayout(buttons);
    resize(420, 360);
    FinishCreate();
    // The rows are loaded last, when the grid already has its columns and its data source.
    zizOpenFields(m_fields.get(), typeId);
}

Tsms_field_frm::~Tsms_field_frm()
{
    // As in the list window, the grid outlives the data source and has to let go of it first.
    cxGrid_fiekldsDBTableView1->SetDataSource(nullptr);
}

// The close is queued, not called directly, because the editor has the chooser deleted on close
// and the event is still being handled. The test for visibility keeps a chooser that is already
// closed from asking for another close.
bool Tsms_field_frm::event(QEvent *event)
{
    // A chooser beside the editor: it goes away as soon as another window is active.
    if (event->type() == QEvent::WindowDeactivate && isVisible())
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    return TZForm::event(event);
}

void Tsms_field_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // A field is picked in the grid.
    if (!event->spontaneous())
        cxGrid_fiekldsDBTableView1->setFocus();
}

// Puts the chosen variable in brackets at the cursor of the target, returns the focus there and
// closes the chooser. With no focused row, no target or an empty variable name it does nothing and
// stays open.
void Tsms_field_frm::btn_insertClick()
{
    const int row = cxGrid_fiekldsDBTableView1->FocusedRowIndex();
    if (row < 0 || !m_target)
        return;
    // The view is sorted by id, so the focused row has to be translated to the record's position.
    const QString variable =
        m_fields->ValueAt(cxGrid_fiekldsDBTableView1->RowPosition(row), m_fields->FieldByName(QStringLiteral("variable")))
            .toString();
    if (variable.isEmpty())
        return;
    // The field goes in at the cursor, with a blank before it unless one is there; the
    // user's clipboard is left alone.
    if (auto *memo = qobject_cast<QPlainTextEdit *>(m_target.data())) {
        QTextCursor cursor = memo->textCursor();
        // Without this the inserted field would replace the text the user had selected.
        cursor.clearSelection();
        const int at = cursor.position();
        const QString text = memo->toPlainText();
        QString insert = QLatin1Char('[') + variable + QLatin1Char(']');
        // With the cursor at 4 in "Dear", the result is "Dear [NAME]"; after "Dear " at 5 no
        // second blank is added. The test for at > 0 also keeps the index from going to -1. A line
        // break is not a blank, so at the start of a later line one is added.
        if (at > 0 && text.at(at - 1) != QLatin1Char(' '))
            insert.prepend(QLatin1Char(' '));
        cursor.insertText(insert);
        // The memo gave out a copy of its cursor; setting it back puts the caret behind the
        // inserted field.
        memo->setTextCursor(cursor);
    } else if (auto *line = qobject_cast<QLineEdit *>(m_target.data())) {
        // A line edit is handled as the text before and after the cursor. With "Invoice 5" and the
        // cursor at 7, head becomes "Invoice [NAME]", the tail is " 5" and the cursor ends at 14.
        const int at = line->cursorPosition();
        QString head = line->text().left(at);
        const QString tail = line->text().mid(at);
        if (!head.isEmpty() && !head.endsWith(QLatin1Char(' ')))
            head += QLatin1Char(' ');
        head += QLatin1Char('[') + variable + QLatin1Char(']');
        line->setText(head + tail);
        // setText moves the cursor to the end of the line, so it is put back right behind the
        // field.
        line->setCursorPosition(int(head.size()));
    }
    // The focus goes to the editor before the chooser closes, so the user can go on typing after
    // the new field.
    m_target->setFocus();
    m_target->activateWindow();
    close();
}

// --- Test sending ------------------------------------------------------------------------------

Tsms_test_frm::Tsms_test_frm(QWidget *owner) : TZForm(owner), m_fields(std::make_unique<TZRpcClientDBQuery>())
{
    SetName(QStringLiteral("sms_test_frm"));
    Language()->SetLanguageID(1104504);
    setWindowTitle(GetLangText(1104504, kZizCaption));
    EnsureZizDM();
    // The template and the channel are repeated on each row, as in the editor's query, so reading
    // the current row after opening is enough. The :langid parameter is used in both the name and
    // the order.
    m_fields->SetSql({QStringLiteral(
        "SELECT f.message_fields_id AS id, paramsname('ziz_message_fields',:langid,f.message_fields_id) name, "
        "l.ziz_type_id, s.template, s.message_type_id FROM ziz_type s, ziz_message_fields f, ziz_message_fields_lnk l "
        "WHERE s.ziz_type_id = l.ziz_type_id and l.ziz_type_id = :psms_type_id and f.message_fields_id = "
        "l.message_fields_id and f.deleted is Null order by paramsname('ziz_message_fields',:langid,"
        "f.message_fields_id)")});
    e_name = new QLineEdit(this);
    e_name->setObjectName(QStringLiteral("e_name"));
    e_name->setReadOnly(true);
    lb_info = new QLabel(GetLangText(1104515, QStringLiteral("Please fill the parameters, and click on the \"Send\" button!")),
                         this);
    lb_tel = new QLabel(GetLangText(1104581, QStringLiteral("Tel:")), this);
    me_tel = new QLineEdit(QStringLiteral("+36"), this);
    me_tel->setObjectName(QStringLiteral("me_tel"));
    me_tel->setMaxLength(15);
    e_mail_a = new QLineEdit(QStringLiteral("@"), this);
    e_mail_a->setObjectName(QStringLiteral("e_mail_a"));
    cxGrid1 = new QTableWidget(0, 2, this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->horizontalHeader()->setVisible(false);
    cxGrid1->horizontalHeader()->setStretchLastSection(true);
    cxGrid1->verticalHeader()->setVisible(false);
    cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    // A click or a key press is enough to start typing a value. The name cells do not react,
    // because Open makes them enabled but not editable.
    cxGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // The table is passed as parent on purpose, since the delegate finds its rows through it.
    cxGrid1->setItemDelegateForColumn(1, new ZizValueDelegate(cxGrid1));
    btn_send = zizButton(this, "btn_send", 1104514, "Send");
    btn_ok = zizButton(this, "btn_ok", 1104512, "Exit");
    connect(btn_send, &QAbstractButton::clicked, this, [this] { btn_sendClick(); });
    connect(btn_ok, &QAbstractButton::clicked, this, [this] { done(QDialog::Accepted); });
    auto *address = new QHBoxLayout;
    address->addWidget(lb_tel);
    address->addWidget(me_tel);
    address->addWidget(e_mail_a);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn_send);
    buttons->addWidget(btn_ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(e_name);
    layout->addWidget(lb_info);
    layout->addWidget(cxGrid1, 1);
    layout->addLayout(address);
    layout->addLayout(buttons);
    resize(460, 380);
    FinishCreate();
}

Tsms_test_frm::~Tsms_test_frm() = default;

// Loads the stored template of the type and builds one row for each numeric field parsed from it,
// with an empty value to fill in. Must be called before the window is shown.
void Tsms_test_frm::Open(int typeId, const QString &typeName)
{
    m_typeId = typeId;
    m_typeName = typeName;
    zizOpenFields(m_fields.get(), typeId);
    e_name->setText(typeName);
    // With no rows the channel is 0, which is treated like a phone channel here: the phone field
    // is shown and the e-mail field is hidden.
    const int channel = m_fields->IsEmpty() ? 0 : m_fields->FieldByName(QStringLiteral("message_type_id"))->AsInteger();
    me_tel->setVisible(channel != 2);
    e_mail_a->setVisible(channel == 2);
    lb_tel->setText(channel == 2 ? GetLangText(1104582, QStringLiteral("E-mail:")) : GetLangText(1104581, QStringLiteral("Tel:")));
    m_template = m_fields->IsEmpty() ? QString() : m_fields->FieldByName(QStringLiteral("template"))->AsString();
    // Removes the rows of an earlier call, so that opening again does not add to them.
    cxGrid1->setRowCount(0);
    for (const auto &pair : ParseTemplateFields(m_template, 1, true)) {
        bool ok = false;
        const int number = pair.first.toInt(&ok);
        // A part without a field number has no value to ask for, so it gets no row.
        if (!ok)
            continue;
        const int row = cxGrid1->rowCount();
        cxGrid1->insertRow(row);
        auto *name = new QTableWidgetItem(GetZizFieldName(number).left(20));
        name->setFlags(Qt::ItemIsEnabled);
        // The id travels with the cell, because btn_sendClick pairs the values by id. The visible
        // name is cut to 20 characters and could not serve for that.
        name->setData(Qt::UserRole, pair.first);
        name->setBackground(QColor(0xF0, 0xF0, 0xF0));
        cxGrid1->setItem(row, 0, name);
        cxGrid1->setItem(row, 1, new QTableWidgetItem(QString()));
    }
    if (me_tel->isVisible())
        me_tel->setFocus();
    else
        e_mail_a->setFocus();
}

// Checks the gateway settings, the sender and the recipient in this order, then fills the template
// and hands it to the sending dialog. A failed check returns with the window still open, so the
// user can correct the entry and press Send again.
void Tsms_test_frm::btn_sendClick()
{
    if (!CheckZizGatewaySettings())
        return;
    Tdata_mod &dm = zizTplDm();
    // The logged-in user's own address goes along as the sender, so it is required for a phone
    // message too.
    const QString ownEmail = dm.LoggedUserData().email.trimmed();
    if (ownEmail.isEmpty()) {
        AppMessageDlg(FormatB(GetLangText(1104518, QStringLiteral("A(z) \"%s\" felhasználónak nincs e-mail címe!")),
                              {dm.LoggedUserData().displayname}),
                      mtWarning, mbOK);
        return;
    }
    QString recipient;
    // Asked again by type at the moment of sending, not taken from the value that Open used for
    // the layout.
    const int channel = GetZizMessageType(m_typeId);
    // Channel 1 takes the phone number and channel 2 the e-mail address. Both are checked on a
    // copy, so the text in the field stays as typed.
    if (channel == 1) {
        recipient = me_tel->text();
        if (NormalizePhoneNumber(recipient) != ZizAddressOk) {
            AppMessageDlg(GetLangText(1104528, QStringLiteral("Hibás telefonszám!")), mtWarning, mbOK);
            return;
        }
    } else if (channel == 2) {
        recipient = e_mail_a->text();
        if (CheckEmailAddress(recipient) != ZizAddressOk) {
            AppMessageDlg(GetLangText(1104583, QStringLiteral("Hibás e-mail cím!")), mtWarning, mbOK);
            return;
        }
    }
    TZizFieldList values;
    // Both cells exist in each row because Open creates them together. A value left blank goes in
    // as an empty text.
    for (int row = 0; row < cxGrid1->rowCount(); ++row)
        values.append({cxGrid1->item(row, 0)->data(Qt::UserRole).toString(), cxGrid1->item(row, 1)->text()});
    // The text is the template loaded by Open with the typed values in place of its fields. The
    // request is a local object, so nothing is carried over from one test to the next.
    TZizSendRequest request;
    request.senderId = dm.LoggedUserData().id;
    request.zizTypeId = m_typeId;
    request.senderEmail = ownEmail;
    request.recipient = recipient;
    request.text = ReplaceTemplateFields(m_template, values, true);
    request.showSendingProcess = true;
    request.deleteAttachments = true;
    SendZizDialog(this, request);
}

// Opens the test window for one type and returns when it is closed. It does not check the gateway
// settings before opening; the editor's Test button does, and btn_sendClick does so again.
void ShowZizTestSend(int typeId, const QString &typeName)
{
    Tsms_test_frm window(QApplication::activeWindow());
    window.Open(typeId, typeName);
    window.ShowModal();
}
