#pragma once
// The start window of the dealer's parts work with the importer ("Náhradné diely"): who is
// logged in to the importer, the dealer's order counters, the importer's news with their
// attachments, and the buttons to the buyer-order, part, old-parts and invoice windows.
// A user with the importer's news right writes the news here too.

#include "controls/zform.h"

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTimer;
class QWidget;
class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBDataset;

class Tyrc_main_form : public TZForm
{
    Q_OBJECT
public:
    explicit Tyrc_main_form(QWidget *owner = nullptr);
    ~Tyrc_main_form() override;

    QLabel *l_self_site_name = nullptr, *l_logined_usr_name = nullptr, *lImporterName = nullptr;
    QLabel *l_ordernum_open = nullptr, *l_ordernum_active = nullptr, *l_ordernum_finish = nullptr,
           *l_ordernum_notcompleted = nullptr;
    TZcxGrid *grid_news = nullptr;
    TZcxGridDBTableView *tv_news = nullptr;
    // The attachments of the current news item.
    QListWidget *lb_attachments = nullptr;
    QWidget *panel_new_edit_buttons = nullptr;
    TZButton *btn_new_order = nullptr, *btn_order_search = nullptr, *ZButton1 = nullptr,
             *btn_article_search = nullptr, *btn_old_articles_search = nullptr, *btn_old_articles_edit = nullptr,
             *btn_invoice_search = nullptr, *btn_refresh = nullptr, *btn_exit = nullptr, *btn_new_news = nullptr,
             *btn_edit_news = nullptr, *btn_del_news = nullptr;
    QTimer *Timer_refresh = nullptr;

    // The counters and news anew; nothing without a login or the buyer-order right.
    void Refresh();
    // What the 5-minute timer runs.
    void Timer_refreshTimer();
    int NewsCount() const;
    QVariant NewsValue(int row, const char *field) const;
    void btn_del_newsClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void editNews(int newsId);
    void showAttachments();
    int currentNewsId() const;

    std::unique_ptr<TZRpcClientDBDataset> m_news, m_attachments;
    std::unique_ptr<TDataSource> m_newsSource;
    bool m_shown = false;
};

// "Údaje správy": the header, body and attachment names of one news item (0: a new one).
class Tnews_edit_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tnews_edit_frm(int newsId, QWidget *owner = nullptr);
    ~Tnews_edit_frm() override;

    QLineEdit *e_header = nullptr;
    QPlainTextEdit *m_body = nullptr;
    QListWidget *lb_files = nullptr;
    TZButton *btn_new = nullptr, *btn_del = nullptr, *btn_Ok = nullptr, *btn_Cancel = nullptr;

    void btn_OkClick();
    void btn_newClick();
    void btn_delClick();

private:
    void showFiles();

    int m_newsId = 0;
    std::unique_ptr<TZRpcClientDBDataset> m_files;
};

// Opens the start window modally once the importer login holds; false when it does not.
bool ShowYrcMainForm(QWidget *owner = nullptr);
