#pragma once
// Mailed SQL reports ("SQL reports"): definitions the server runs from an SQL text and
// sends to chosen users as a mail body, an attached file or a ZIZ, by hand or on a
// schedule; the list keeps them and starts one at once, the dialog edits one.

#include "controls/zform.h"

#include <QList>
#include <QVariantMap>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;
class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBDataset;

struct TReportDefinition
{
    int id = 0;
    QString name, definition, style, header, footer;
    bool exportBody = false;
    int exportType = -1; // 0 xlsx, 1 csv, -1 no attachment
    int interval = 0;    // -1 by hand, 0 every day, else the "Current day" number
    bool ziz = false;
    QList<int> users;
};

// The style sheet of a new definition.
QString DefaultReportStyle();
// The recipients as write_report takes them: "12 , 15 ".
QString ReportUsersText(const QList<int> &users);
// The document of write_report; the body, ZIZ and recipient keys only when set.
QVariantMap ReportDocument(const TReportDefinition &report);

class Treport_insupd_frm : public TZForm
{
    Q_OBJECT
public:
    Treport_insupd_frm(const TReportDefinition &report, QWidget *owner = nullptr);

    QLineEdit *e_name = nullptr, *e_import = nullptr;
    QTabWidget *pc_main = nullptr;
    QWidget *ts_sql = nullptr;
    QPlainTextEdit *m_sql = nullptr, *m_style = nullptr, *m_header = nullptr, *m_footer = nullptr;
    QComboBox *cb_interval = nullptr, *cb_format = nullptr;
    QSpinBox *se_interval = nullptr;
    QCheckBox *chk_body = nullptr, *chk_attached = nullptr, *chk_ziz = nullptr;
    QListWidget *cdb_users = nullptr;
    TZButton *b_ok = nullptr, *b_cancel = nullptr;

    TReportDefinition Value() const;
    void ImportFile(const QString &fileName);

private:
    void intervalChanged();
    void attachedChanged();
    void zizChanged();

    TReportDefinition m_report;
    bool m_filling = false;
};

// The dialog; true when the definition was stored.
bool EditReportDefinition(TReportDefinition &report, QWidget *owner = nullptr);

class Treport_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Treport_frm(QWidget *owner = nullptr);
    ~Treport_frm() override;

    QCheckBox *chk_deleted = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *b_new = nullptr, *b_del = nullptr, *b_mod = nullptr, *b_start = nullptr, *b_cancel = nullptr,
             *b_ok = nullptr;

    TZRpcClientDBDataset *List() const { return m_list.get(); }
    void Reload(int id);
    void b_newClick();
    void b_modClick();
    void b_delClick();
    void b_startClick();
    void UpdateButtons();
    // The focused definition with its recipients.
    TReportDefinition Current() const;

private:
    std::unique_ptr<TZRpcClientDBDataset> m_list;
    std::unique_ptr<TDataSource> m_source;
};
