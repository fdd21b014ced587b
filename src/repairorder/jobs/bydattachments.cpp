/*
 * Sends stored attachments of one job to BYD and removes ones already sent, from a window with two
 * lists. ShowBydJobAttachments builds the form, loads it through refresh and then runs it modally.
 * Both actions take the name from the current row of their list, call the server and, on success,
 * call refresh, so the lists show the server's answer and not a local guess. UpdateButtons ties
 * each action to a row that has a file name.
 */
#include "repairorder/jobs/bydattachments.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "masterdata/attachments/attachmentstore.h"
#include "masterdata/register/masterregister.h"
#include "repairorder/jobs/jobdata.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QVBoxLayout>

using namespace qiro::repairorder;
using namespace qiro::workshop;

namespace {

QString baText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Packs the named values into one JSON object, which the BYD calls with several values take as
// their single argument.
QVariant baDocument(std::initializer_list<std::pair<const char *, QVariant>> values)
{
    QVariant doc;
    JsonNewObject(doc);
    for (const auto &v : values)
        JsonPut(doc, QString::fromLatin1(v.first), v.second);
    return doc;
}

TZcxGridDBTableView *baGrid(QWidget *parent, const char *name, TDataSource *source)
{
    auto *grid = new TZcxGridDBTableView(parent);
    grid->setObjectName(QLatin1String(name));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TZcxGridDBColumn *column = grid->CreateColumn();
    column->SetFieldName(QStringLiteral("file_name"));
    column->SetCaption(baText(0, "Fájl név"));
    grid->SetDataSource(source);
    return grid;
}

} // namespace

// Blank names are refused after trimming, but the name itself is not trimmed, so outer spaces pass
// through. Two dots are refused anywhere: "a..b.pdf" fails just as "../a.pdf" does, while
// "a.b.pdf" passes.
bool BydAttachmentNameValid(const QString &name)
{
    if (name.trimmed().isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.contains(QLatin1String("..")))
        return false;
    // Catches characters such as a line break or a tab inside the name, which the trim test lets
    // through.
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control)
            return false;
    return true;
}

Tjob_byd_attachments_frm::Tjob_byd_attachments_frm(const QString &jobDescription, int jobId, QWidget *owner)
    : TZForm(owner), m_jobId(jobId)
{
    SetName(QStringLiteral("job_byd_attachments_frm"));
    setWindowTitle(baText(0, "BYD jobhoz rendelt csatolmányok"));
    q_uploadable = std::make_unique<TZRpcClientDBQuery>();
    q_uploaded = std::make_unique<TZRpcClientDBQuery>();
    q_uploadable->SetSession(qiro::masterdata::RegisterSession());
    q_uploaded->SetSession(qiro::masterdata::RegisterSession());
    m_uploadableSource = std::make_unique<TDataSource>();
    m_uploadableSource->SetDataSet(q_uploadable.get());
    m_uploadedSource = std::make_unique<TDataSource>();
    m_uploadedSource->SetDataSet(q_uploaded.get());
    e_job = new QLineEdit(jobDescription, this);
    e_job->setObjectName(QStringLiteral("e_job"));
    e_job->setReadOnly(true);
    tv_uploadable = baGrid(this, "tv_uploadable", m_uploadableSource.get());
    tv_uploaded = baGrid(this, "tv_uploaded", m_uploadedSource.get());
    b_select = WsButton(this, "b_select", 0, QStringLiteral("Kiválaszt"));
    b_delete = WsButton(this, "b_delete", 0, QStringLiteral("Töröl"));
    b_cancel = WsButton(this, "b_cancel", 1000036, QStringLiteral("Cancel"));
    auto *jobRow = new QHBoxLayout;
    jobRow->addWidget(new QLabel(baText(1004160, "Job"), this));
    jobRow->addWidget(e_job, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_delete);
    buttons->addStretch(1);
    buttons->addWidget(b_cancel);
    auto *main = new QVBoxLayout(this);
    main->addLayout(jobRow);
    main->addWidget(tv_uploadable, 1);
    main->addWidget(b_select, 0, Qt::AlignRight);
    main->addWidget(tv_uploaded, 1);
    main->addLayout(buttons);
    // The current row can move through the dataset or through the grid, so both kinds of event
    // lead to UpdateButtons.
    q_uploadable->AfterScroll = [this](TDataSet *) { UpdateButtons(); };
    q_uploaded->AfterScroll = [this](TDataSet *) { UpdateButtons(); };
    connect(tv_uploadable, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { UpdateButtons(); });
    connect(tv_uploaded, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { UpdateButtons(); });
    connect(b_select, &QPushButton::clicked, this, [this] { b_selectClick(); });
    connect(b_delete, &QPushButton::clicked, this, [this] { b_deleteClick(); });
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 420);
}

// Defined here, where the classes held by the unique_ptr members are fully declared; the header
// only forward declares them, which is not enough to delete them.
Tjob_byd_attachments_frm::~Tjob_byd_attachments_frm() = default;

void Tjob_byd_attachments_frm::refresh()
{
    // A failing call leaves the lists as they were.
    const QVariant uploadable =
        WsCall(QStringLiteral("BydDmsInterface.get_uploadable_files"), {baDocument({{"job_id", m_jobId}})});
    // Fetched before either list is loaded, so that a failure of this second call cannot leave one
    // list new and the other old.
    const QVariant uploaded = WsCall(QStringLiteral("BydDmsInterface.get_job_uploaded_files"), {m_jobId});
    q_uploadable->LoadJsonResult(uploadable);
    q_uploaded->LoadJsonResult(uploaded);
    UpdateButtons();
}

void Tjob_byd_attachments_frm::UpdateButtons()
{
    // The open and row-count tests come first, so no field is read from a closed or empty list.
    const auto hasName = [](TZRpcClientDBQuery *q) {
        return q->Active() && q->RecordCount() > 0 && !JobFieldValue(q, "file_name").toString().isEmpty();
    };
    b_select->setEnabled(hasName(q_uploadable.get()));
    b_delete->setEnabled(hasName(q_uploaded.get()));
}

void Tjob_byd_attachments_frm::b_selectClick()
{
    const QString name = JobFieldValue(q_uploadable.get(), "file_name").toString();
    if (name.isEmpty())
        return;
    // The name comes from the server and becomes a local file and a store name: a bare
    // name only.
    if (!BydAttachmentNameValid(name)) {
        WsMessage(0, QStringLiteral("Érvénytelen fájlnév: %1").arg(name));
        return;
    }
    // QTemporaryDir deletes the folder with its contents when it goes out of scope, so the exits
    // below, including the one after an error, also remove the extracted file.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        WsMessage(0, QStringLiteral("Az ideiglenes mappa nem hozható létre."));
        return;
    }
    try {
        const QString guid = JobFieldValue(q_uploadable.get(), "attachment_guid").toString();
        const QString ext = JobFieldValue(q_uploadable.get(), "attachment_ext").toString();
        if (!ExtractAttachmentFile(this, guid, JobFieldValue(q_uploadable.get(), "attachment_dir").toString(), name,
                                   ext, folder.path()))
            return;
        // The stored archive's copy the extraction left in the temporary folder goes as well.
        const auto dropCopy = qScopeGuard(
            [&] { QFile::remove(QDir(GetTempDirectory()).filePath(guid + QLatin1Char('.') + ext)); });
        const QString local = QDir(folder.path()).filePath(name);
        TZRpcClientDBSession *session = qiro::masterdata::RegisterSession();
        // The order matters: upload_file gets the file name and no content, so the file has to be
        // in the store's byd folder before that call.
        session->GetCopy()->WriteToServer(local, QStringLiteral("byd"), name);
        WsCall(QStringLiteral("BydDmsInterface.upload_file"),
               {baDocument({{"job_id", m_jobId}, {"site_id", WsSiteId()}, {"file_name", name}})});
        // The store copy serves just the upload call and goes once that has returned. The path
        // joins the folder and the name given to WriteToServer.
        session->GetCopy()->RemoveFromServer(QStringLiteral("byd/") + name);
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    refresh();
}

void Tjob_byd_attachments_frm::b_deleteClick()
{
    const QString name = JobFieldValue(q_uploaded.get(), "file_name").toString();
    if (name.isEmpty())
        return;
    try {
        // The uploaded file is identified by job id and name, and the "y" in the delete field
        // marks the request as a removal.
        WsCall(QStringLiteral("BydDmsInterface.update_byd_attchments"),
               {baDocument({{"job_id", m_jobId}, {"delete", QStringLiteral("y")}, {"file_name", name}})});
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    refresh();
}

void ShowBydJobAttachments(const QString &jobDescription, int jobId)
{
    Tjob_byd_attachments_frm w(jobDescription, jobId, QApplication::activeWindow());
    // The first load runs before the window is shown. If it fails, the error appears and exec is
    // not reached, so no empty window opens.
    try {
        w.refresh();
    } catch (const std::exception &e) {
        WsShowError(&w, e);
        return;
    }
    w.exec();
}
