/*
 * Runs the portal's start window, with order counters, buttons that open the order, part and
 * invoice windows, and the news with their attachments, and also the editor of a single news item.
 * Refresh fills the counters, the news and the attachments with one remote call; it runs at the
 * first show, every five minutes, on its button and after work that may have changed orders or
 * news. The attachments arrive for the whole news list, and showAttachments picks those of the
 * focused item. The editor keeps its own file list and talks to the server directly, so the main
 * window sees its changes only through the Refresh that follows.
 */
#include "interfaces/importer/yrcmainform.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "interfaces/importer/yrcbuyerorders.h"
#include "interfaces/importer/yrccalls.h"
#include "interfaces/importer/yrcgrid.h"
#include "interfaces/importer/yrcinvoices.h"
#include "interfaces/importer/yrcoldarticles.h"
#include "masterdata/register/masterregister.h"
#include "parts/master/search/oldartsearch.h"
#include "parts/portal/portalpartsearch.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/portalconnection.h"
#include "workshop/wsdata.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QTimer>
#include <QStyle>
#include <QVBoxLayout>

#include <exception>

namespace md = qiro::masterdata;
using qiro::workshop::WsButton;

namespace {

QString ymText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Reads by position in the dataset, not by grid row. A closed set, an unknown field or a position
// out of range gives an invalid QVariant, which callers turn into 0 or an empty text without a
// check of their own.
QVariant ymValue(const TZRpcClientDBDataset &set, int position, const char *field)
{
    const TField *f = set.Active() ? set.FindField(QString::fromLatin1(field)) : nullptr;
    return f && position >= 0 && position < set.RecordCount() ? set.ValueAt(position, f) : QVariant();
}

// The attachment names of one news item, or of all when newsId is negative.
void ymFillFiles(QListWidget *list, const TZRpcClientDBDataset &files, int newsId)
{
    list->clear();
    for (int r = 0; files.Active() && r < files.RecordCount(); ++r) {
        // With newsId 7 only the rows whose NEWS_ID is 7 pass; with -1 the test is skipped. 0 is
        // no wildcard: it would match rows without a readable NEWS_ID, so showAttachments does not
        // pass it.
        if (newsId >= 0 && ymValue(files, r, "NEWS_ID").toInt() != newsId)
            continue;
        // Creating the item with the list as its parent also adds it; the list owns it from then
        // on, and clear deletes it.
        auto *item = new QListWidgetItem(ymValue(files, r, "FILE_NAME").toString(), list);
        // The id travels hidden with the name, because btn_delClick needs it to tell the server
        // which file to remove.
        item->setData(Qt::UserRole, ymValue(files, r, "FILE_ID"));
    }
}

} // namespace

// Builds the controls and starts the timer but asks the server for nothing; names, rights and data
// come with the first showEvent.
Tyrc_main_form::Tyrc_main_form(QWidget *owner)
    : TZForm(owner), m_news(std::make_unique<TZRpcClientDBDataset>()),
      m_attachments(std::make_unique<TZRpcClientDBDataset>()), m_newsSource(std::make_unique<TDataSource>())
{
    SetName(QStringLiteral("yrc_main_form"));
    setWindowTitle(ymText(2060178, "Náhradné diely"));
    m_newsSource->SetDataSet(m_news.get());

    lImporterName = new QLabel(ymText(2060183, "Dodávateľ"), this);
    l_self_site_name = new QLabel(this);
    l_self_site_name->setObjectName(QStringLiteral("l_self_site_name"));
    auto *loggedCaption = new QLabel(ymText(2060181, "Prihlásený"), this);
    l_logined_usr_name = new QLabel(this);
    l_logined_usr_name->setObjectName(QStringLiteral("l_logined_usr_name"));
    auto *identity = new QGridLayout;
    identity->addWidget(lImporterName, 0, 0, Qt::AlignRight);
    identity->addWidget(l_self_site_name, 0, 1);
    identity->addWidget(loggedCaption, 1, 0, Qt::AlignRight);
    identity->addWidget(l_logined_usr_name, 1, 1);
    identity->setColumnStretch(1, 1);

    auto *counters = new QGroupBox(ymText(2050008, "Stav objednávok ND"), this);
    auto *counterLayout = new QVBoxLayout(counters);
    // Goes over the addresses of the members, so that each new label is stored in its own. The
    // order here is the order on the screen; the texts come with the first successful Refresh.
    for (QLabel **label : {&l_ordernum_open, &l_ordernum_active, &l_ordernum_finish, &l_ordernum_notcompleted}) {
        *label = new QLabel(counters);
        counterLayout->addWidget(*label);
    }
    l_ordernum_open->setObjectName(QStringLiteral("l_ordernum_open"));
    l_ordernum_active->setObjectName(QStringLiteral("l_ordernum_active"));
    l_ordernum_finish->setObjectName(QStringLiteral("l_ordernum_finish"));
    l_ordernum_notcompleted->setObjectName(QStringLiteral("l_ordernum_notcompleted"));

    btn_new_order = WsButton(this, "btn_new_order", 2050001, QStringLiteral("Zápis objednávky"));
    btn_order_search = WsButton(this, "btn_order_search", 2050002, QStringLiteral("Hľadanie objednávok"));
    ZButton1 = WsButton(this, "ZButton1", 2050003, QStringLiteral("Položky objednávok"));
    btn_article_search = WsButton(this, "btn_article_search", 2050004, QStringLiteral("Hľadanie ND"));
    btn_old_articles_search = WsButton(this, "btn_old_articles_search", 2050005, QStringLiteral("Burza ND"));
    btn_old_articles_edit = WsButton(this, "btn_old_articles_edit", 2050006, QStringLiteral("Ponuka do burzy"));
    btn_invoice_search = WsButton(this, "btn_invoice_search", 2050007, QStringLiteral("Hľadanie faktúr"));
    // The importer's order windows hold other texts under the ids these captions had, so
    // they take ids of their own meaning.
    btn_refresh = WsButton(this, "btn_refresh", 2001726, QStringLiteral("Obnoviť"));
    btn_exit = WsButton(this, "btn_exit", 2050014, QStringLiteral("Koniec"));
    btn_new_news = WsButton(this, "btn_new_news", 2050009, QStringLiteral("Nová správa"));
    btn_edit_news = WsButton(this, "btn_edit_news", 2050057, QStringLiteral("Upraviť správu"));
    btn_del_news = WsButton(this, "btn_del_news", 2050058, QStringLiteral("Vymazať správu"));
    auto *actions = new QVBoxLayout;
    for (TZButton *b : {btn_new_order, btn_order_search, ZButton1, btn_article_search, btn_old_articles_search,
                        btn_old_articles_edit, btn_invoice_search})
        actions->addWidget(b);
    actions->addStretch(1);

    auto *newsBox = new QGroupBox(ymText(2050045, "Informácie"), this);
    grid_news = new TZcxGrid(newsBox);
    grid_news->setObjectName(QStringLiteral("grid_news"));
    // news_id and attach_count serve the code: currentNewsId reads the one, and the attachment
    // symbol depends on the other.
    tv_news = md::CreateRegisterView(grid_news,
                                     {YrcColumn("release_date", 1000293, "Dátum"), YrcColumn("body_str", 9200276, "Správa"),
                                      YrcColumn("head_str", 2060693, "Nadpis"), YrcColumn("file_name", 2050062, "Príloha"),
                                      YrcColumn("attach_count", 2050063, "Počet príloh", false),
                                      YrcColumn("news_id", 0, "News_id", false)},
                                     m_newsSource.get());
    tv_news->setObjectName(QStringLiteral("tv_news"));
    // A news item with attachments shows the attachment symbol in its attachment column.
    tv_news->OnCellImage = [this](int row, int column) {
        // The column is tested first, so the count is looked up for the attachment column only.
        // The comparison ignores case because field names are written in both cases here. An empty
        // QIcon means no symbol.
        const TZcxGridDBColumn *c = tv_news->GetColumn(column);
        if (!c || c->FieldName().compare(QLatin1String("file_name"), Qt::CaseInsensitive) != 0 ||
            YrcRowValue(*m_news, tv_news, row, "attach_count").toInt() <= 0)
            return QIcon();
        return style()->standardIcon(QStyle::SP_FileIcon);
    };
    lb_attachments = new QListWidget(newsBox);
    lb_attachments->setObjectName(QStringLiteral("lb_attachments"));
    lb_attachments->setMaximumHeight(90);
    panel_new_edit_buttons = new QWidget(newsBox);
    panel_new_edit_buttons->setObjectName(QStringLiteral("panel_new_edit_buttons"));
    auto *newsButtons = new QHBoxLayout(panel_new_edit_buttons);
    newsButtons->setContentsMargins(0, 0, 0, 0);
    newsButtons->addWidget(btn_new_news);
    newsButtons->addWidget(btn_edit_news);
    newsButtons->addWidget(btn_del_news);
    newsButtons->addStretch(1);
    // Hidden until showEvent knows whether the user may administer the news.
    panel_new_edit_buttons->setVisible(false);
    auto *newsLayout = new QVBoxLayout(newsBox);
    newsLayout->addWidget(grid_news, 1);
    newsLayout->addWidget(new QLabel(ymText(2050062, "Príloha"), newsBox));
    newsLayout->addWidget(lb_attachments);
    newsLayout->addWidget(panel_new_edit_buttons);

    auto *left = new QVBoxLayout;
    left->addLayout(identity);
    left->addWidget(counters);
    left->addLayout(actions, 1);
    auto *body = new QHBoxLayout;
    body->addLayout(left);
    body->addWidget(newsBox, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(btn_refresh);
    bottom->addWidget(btn_exit);
    auto *main = new QVBoxLayout(this);
    main->addLayout(body, 1);
    main->addLayout(bottom);
    resize(1000, 620);

    Timer_refresh = new QTimer(this);
    Timer_refresh->setObjectName(QStringLiteral("Timer_refresh"));
    // In milliseconds: 5 * 60 * 1000 is 300000, five minutes. The timer also fires while a modal
    // window opened from here runs its own event loop, so Refresh can happen behind an open
    // editor.
    Timer_refresh->setInterval(5 * 60 * 1000);
    connect(Timer_refresh, &QTimer::timeout, this, [this] { Timer_refreshTimer(); });
    Timer_refresh->start();

    connect(tv_news, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { showAttachments(); });
    // The counters may have changed while the orders were open, so Refresh follows even when an
    // exception has ended that window.
    connect(btn_new_order, &QPushButton::clicked, this, [this] {
        try {
            ShowOpenBuyerOrders(this);
        } catch (const std::exception &e) {
            md::ShowRegisterError(this, e);
        }
        Refresh();
    });
    // The order search and the item search are the same window; the flag picks between them, true
    // standing for the items.
    connect(btn_order_search, &QPushButton::clicked, this, [] { ShowBuyerOrderSearch(false); });
    connect(ZButton1, &QPushButton::clicked, this, [] { ShowBuyerOrderSearch(true); });
    connect(btn_article_search, &QPushButton::clicked, this, [] { BrowsePortalParts(); });
    connect(btn_old_articles_search, &QPushButton::clicked, this, [] { ShowOldArticlesSearch(QString()); });
    connect(btn_old_articles_edit, &QPushButton::clicked, this, [] { ShowOwnOldArticles(); });
    connect(btn_invoice_search, &QPushButton::clicked, this, [] { ShowYrcInvoiceSearch(); });
    connect(btn_refresh, &QPushButton::clicked, this, [this] { Refresh(); });
    connect(btn_exit, &QPushButton::clicked, this, [this] { close(); });
    connect(btn_new_news, &QPushButton::clicked, this, [this] { editNews(0); });
    // The id is read at the moment of the click and passed by value, so a timer's Refresh that
    // moves the focus later does not change which item the editor works on.
    connect(btn_edit_news, &QPushButton::clicked, this, [this] { editNews(currentNewsId()); });
    connect(btn_del_news, &QPushButton::clicked, this, [this] { btn_del_newsClick(); });
}

Tyrc_main_form::~Tyrc_main_form() = default;

void Tyrc_main_form::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // Qt sends a show event again when a hidden or minimized window comes back, while the loading
    // below is meant for the first one.
    if (m_shown)
        return;
    // Set before the work starts, so a show event that arrives during a message box, or after a
    // failed attempt, does not begin it again.
    m_shown = true;
    if (!EnsureYrcDataModule())
        return;
    // Used without a null check because EnsureYrcDataModule has just succeeded; Refresh, which the
    // timer can call at any time, tests the pointer itself.
    TYRC_Data_Mod *portal = TYRC_Data_Mod::Instance();
    l_self_site_name->setText(portal->self_site_name);
    l_logined_usr_name->setText(portal->username + QStringLiteral(" / ") + portal->cus_name);
    // A failure here is shown but does not stop the window: the rights and the data below are
    // still applied.
    try {
        YrcGetClientCache(*portal);
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
    }
    panel_new_edit_buttons->setVisible(portal->RightNewsAdmin);
    Refresh();
}

// Brings the counters, the news and all attachments up to date together. Without a login or the
// right to buyer orders it returns silently, and then the news are not loaded either.
void Tyrc_main_form::Refresh()
{
    TYRC_Data_Mod *portal = TYRC_Data_Mod::Instance();
    if (!portal || !portal->LoggedIn || !portal->RightBuyerOrder)
        return;
    TYrcOrderCounts counts;
    try {
        // After a failure the labels keep their last figures, because they are set only further
        // down.
        YrcRefreshMainForm(portal->cus_id, counts, *m_news, *m_attachments);
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
        return;
    }
    // Every successful refresh, the timer's included, puts the focus back on the first item.
    if (NewsCount() > 0)
        tv_news->SetFocusedRowIndex(0);
    // The caption brings its own colon and the number is appended directly: 3 open orders read
    // "Otvorené :3".
    l_ordernum_open->setText(ymText(2050029, "Otvorené :") + QString::number(counts.open));
    l_ordernum_active->setText(ymText(2050030, "Aktuálne :") + QString::number(counts.current));
    l_ordernum_finish->setText(ymText(2050031, "Vybavené :") + QString::number(counts.done));
    l_ordernum_notcompleted->setText(ymText(2050032, "Nevybanené položky :") + QString::number(counts.notCompleted));
    // Called directly as well as from FocusedRowChanged: the focus may already have been on the
    // first row, while m_attachments has new content. It also empties the list when no news are
    // left.
    showAttachments();
}

void Tyrc_main_form::Timer_refreshTimer()
{
    Refresh();
}

int Tyrc_main_form::NewsCount() const
{
    return YrcRowCount(*m_news);
}

QVariant Tyrc_main_form::NewsValue(int row, const char *field) const
{
    return YrcRowValue(*m_news, tv_news, row, field);
}

// A missing value becomes 0. showAttachments takes that as no item, and the editor takes it as a
// new one.
int Tyrc_main_form::currentNewsId() const
{
    return NewsValue(tv_news->FocusedRowIndex(), "NEWS_ID").toInt();
}

void Tyrc_main_form::showAttachments()
{
    // Only the current news item's; none without one.
    const int news = currentNewsId();
    if (news > 0)
        ymFillFiles(lb_attachments, *m_attachments, news);
    else
        lb_attachments->clear();
}

void Tyrc_main_form::btn_del_newsClick()
{
    const int news = currentNewsId();
    try {
        YrcDeleteNewsDatas(news);
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
    }
    // Also after a failed deletion, so that the list shows what the server still holds.
    Refresh();
}

// Opens the editor for an item, or for a new one with 0.
void Tyrc_main_form::editNews(int newsId)
{
    {
        // The block destroys the editor before the main window reloads. The result of ShowModal is
        // not looked at, because attachments are added and removed on the server at once, so even
        // a cancelled editor can have changed something.
        Tnews_edit_frm editor(newsId);
        editor.ShowModal();
    }
    Refresh();
}

// With a positive id the header, the text and the files are loaded here, before the window is
// shown; with 0 the fields stay empty.
Tnews_edit_frm::Tnews_edit_frm(int newsId, QWidget *owner)
    : TZForm(owner), m_newsId(newsId), m_files(std::make_unique<TZRpcClientDBDataset>())
{
    SetName(QStringLiteral("news_edit_frm"));
    setWindowTitle(ymText(2060687, "Údaje správy"));
    auto *headerBox = new QGroupBox(ymText(2060693, "Nadpis"), this);
    e_header = new QLineEdit(headerBox);
    e_header->setObjectName(QStringLiteral("e_header"));
    e_header->setMaxLength(200);
    (new QVBoxLayout(headerBox))->addWidget(e_header);
    auto *bodyBox = new QGroupBox(ymText(2060692, "Telo správy"), this);
    m_body = new QPlainTextEdit(bodyBox);
    m_body->setObjectName(QStringLiteral("m_body"));
    (new QVBoxLayout(bodyBox))->addWidget(m_body);
    auto *filesBox = new QGroupBox(ymText(2060688, "Prílohy"), this);
    lb_files = new QListWidget(filesBox);
    lb_files->setObjectName(QStringLiteral("lb_files"));
    lb_files->setToolTip(ymText(2060689, "Názov súboru"));
    btn_new = WsButton(filesBox, "btn_new", 2060690, QStringLiteral("Pridať"));
    btn_del = WsButton(filesBox, "btn_del", 2060691, QStringLiteral("Zmazať"));
    auto *fileButtons = new QVBoxLayout;
    fileButtons->addWidget(btn_new);
    fileButtons->addWidget(btn_del);
    fileButtons->addStretch(1);
    auto *filesLayout = new QHBoxLayout(filesBox);
    filesLayout->addWidget(lb_files, 1);
    filesLayout->addLayout(fileButtons);
    btn_Ok = WsButton(this, "btn_Ok", 2060694, QStringLiteral("Uložiť"));
    btn_Cancel = WsButton(this, "btn_Cancel", 2060695, QStringLiteral("Odísť"));
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(btn_Ok);
    bottom->addWidget(btn_Cancel);
    auto *main = new QVBoxLayout(this);
    main->addWidget(headerBox);
    main->addWidget(bodyBox, 2);
    main->addWidget(filesBox, 1);
    main->addLayout(bottom);
    resize(640, 520);

    // A new item gets its attachments once it is opened again.
    btn_new->setEnabled(newsId > 0);
    // Adding and removing files both pass m_newsId to the server, and for a new item that is still
    // 0.
    btn_del->setEnabled(newsId > 0);
    if (newsId > 0) {
        QString header, body;
        try {
            YrcLoadNewsDatas(newsId, header, body, *m_files);
        } catch (const std::exception &e) {
            md::ShowRegisterError(this, e);
        }
        e_header->setText(header);
        m_body->setPlainText(body);
        showFiles();
    }
    connect(btn_Ok, &QPushButton::clicked, this, [this] { btn_OkClick(); });
    // Drops the header and the text only; files already added or removed stay so.
    connect(btn_Cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(btn_new, &QPushButton::clicked, this, [this] { btn_newClick(); });
    connect(btn_del, &QPushButton::clicked, this, [this] { btn_delClick(); });
}

Tnews_edit_frm::~Tnews_edit_frm() = default;

// m_files belongs to this one item, so -1 lists it without a filter. The first file is selected to
// give the delete button something to work on.
void Tnews_edit_frm::showFiles()
{
    ymFillFiles(lb_files, *m_files, -1);
    if (lb_files->count() > 0)
        lb_files->setCurrentRow(0);
}

void Tnews_edit_frm::btn_OkClick()
{
    try {
        // One call saves new and existing items alike; the id, 0 or positive, tells them apart.
        YrcSaveNewsDatas(m_newsId, e_header->text(), m_body->toPlainText());
    } catch (const std::exception &e) {
        // The text stays in the window to be saved again.
        md::ShowRegisterError(this, e);
        return;
    }
    // Reached only after a successful save, so the window closes with OK just when the server has
    // taken the text.
    accept();
}

void Tnews_edit_frm::btn_newClick()
{
    QFileDialog dialog(this);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Allows one existing file, so taking the first selected entry below loses nothing.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("*.*"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // Only the name leaves the client: a Windows path's folders go as well.
    QString name = dialog.selectedFiles().constFirst();
    // "C:\docs\a.pdf" is cut after its last backslash to "a.pdf". "/docs/a.pdf" has none, so
    // lastIndexOf gives -1, mid(0) keeps it whole, and fileName takes off the folders.
    name = QFileInfo(name.mid(name.lastIndexOf(u'\\') + 1)).fileName();
    if (name.isEmpty())
        return;
    try {
        // m_files goes along with the call and the list is rebuilt from it afterwards, so there is
        // no separate reload. On failure the shown list is left alone.
        YrcInsertNewsAtt(m_newsId, name, *m_files);
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
        return;
    }
    showFiles();
}

void Tnews_edit_frm::btn_delClick()
{
    QListWidgetItem *item = lb_files->currentItem();
    // There is no current item when the list is empty, and then nothing is sent.
    if (!item)
        return;
    try {
        // The id is the one ymFillFiles stored with the name, so two attachments of the same name
        // are still told apart.
        YrcDeleteNewsAtt(m_newsId, item->data(Qt::UserRole).toInt(), *m_files);
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
        return;
    }
    showFiles();
}

// False means that the data module was not available and no window appeared. True comes once the
// window has been closed again, and says nothing about what was done in it.
bool ShowYrcMainForm(QWidget *owner)
{
    if (!EnsureYrcDataModule())
        return false;
    Tyrc_main_form window(owner);
    window.ShowModal();
    return true;
}
