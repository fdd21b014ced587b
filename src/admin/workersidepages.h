#pragma once
// The side pages of a worker's record: worker groups, subordinate contacts, maximum
// discounts by article group, brands, sites and the per-brand advisor and mechanic
// codes. Each assignment is written at once by its own server procedure, whatever
// "Ok" or "Cancel" of the record does afterwards; the server checks the right.

#include "controls/zform.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

class QFormLayout;
class QLabel;
class QTabWidget;
class TDataSource;
class TZRpcClientDBDataset;
class TZButton;
class TZDBLookupComboBox;
class TZEdit;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;
class TworkerRecordPage;

// One side list: its page, grid, query and buttons.
struct TWorkerSideList
{
    QWidget *page = nullptr;
    TZcxGridDBTableView *grid = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> query;
    std::unique_ptr<TDataSource> source;
    TZButton *b_new = nullptr;
    TZButton *b_modify = nullptr;
    TZButton *b_delete = nullptr;
    TZButton *b_log = nullptr;
    TZButton *b_default = nullptr;
};

class TworkerSidePages : public QObject
{
    Q_OBJECT
public:
    enum Page { Groups, Contacts, Discounts, Brands, Sites, Codes, PageCount };

    TworkerSidePages(TworkerRecordPage *record, QTabWidget *pages);
    ~TworkerSidePages() override;

    TWorkerSideList lists[PageCount];

    // Reads every list for the worker (0: empties them); editing enables the changes.
    void Open(int workerId, const QString &workerName, bool editing);
    void Close();
    void Reload(Page page, const QString &locateField = QString(), const QVariant &locateValue = QVariant());
    int RowCount(Page page) const;
    // A field of the current row of a list.
    QVariant Current(Page page, const QString &field) const;

    void NewGroup();
    void DeleteGroup();
    void NewContact();
    void ModifyContact();
    void DeleteContact();
    void EditDiscount(bool modify);
    void DeleteDiscount();
    void NewBrand();
    void DeleteBrand();
    void NewSite();
    void DeleteSite();
    void DefaultSite();
    void EditCodes(bool modify);
    void ShowLog(Page page);

    // "Mercedes paraméterek": the worker's functions in the mobility-services module,
    // read when the page is activated and written at once through the module's interface.
    QWidget *ts_volm = nullptr;
    TZcxGridDBTableView *tv_volm = nullptr;
    TZButton *b_volm_new = nullptr;
    TZButton *b_volm_delete = nullptr;
    void SetVolmPageVisible(bool visible);
    bool VolmPageVisible() const;
    void ReloadVolm();
    void NewVolm();
    void DeleteVolm();

private:
    // Brands and sites: chosen from a cached list, written by their procedure.
    void newAssignment(Page page, const QString &proc, const QString &param, TDataSource *list, const QString &caption,
                       const QString &keyField, const QString &listField);
    void deleteAssignment(Page page, const QString &proc, const QString &param, const QString &keyField);
    void updateButtons();
    bool runProc(const QString &name, const QList<QPair<QString, QVariant>> &params, QVariantMap *outputs = nullptr);
    // The worker joins the group or leaves it.
    bool writeGroup(int groupId, bool removing);
    // A subordinate's row under the worker: placed (rowId null), its order changed, or
    // removed; the duplicate flag comes back in outputs.
    bool writeContact(const QVariant &rowId, int subordinate, const QVariant &priority, bool removing,
                      QVariantMap *outputs = nullptr);
    bool mayChange() const;
    QString quickCode() const;

    // The worker's guid, by which the mobility-services module knows the worker.
    QString workerGuid() const;
    void volmCall(const QString &method, const QString &guidKey, const QString &code);

    TworkerRecordPage *m_record;
    QTabWidget *m_pages;
    std::unique_ptr<TZRpcClientDBDataset> m_volm;
    std::unique_ptr<TDataSource> m_volmSource;
    int m_workerId = 0;
    QString m_workerName;
    bool m_editing = false;
    int m_maxPriority = 0;
};

// "Dolgozó kapcsolat": the order of a subordinate under its superior.
class Tcus_link_contact_frm : public TZForm
{
    Q_OBJECT
public:
    Tcus_link_contact_frm(QWidget *owner, const QString &superior, const QString &worker, int priority);
    TZEdit *e_superior = nullptr;
    TZEdit *e_worker = nullptr;
    TZEdit *e_priority = nullptr;
    TZButton *b_ok = nullptr;
    TZButton *b_cancel = nullptr;
};

// The maximum discount of a worker for one article group; returns the group, -1 when
// cancelled.
class Tmaxdiscount_frm : public TZForm
{
    Q_OBJECT
public:
    Tmaxdiscount_frm(QWidget *owner, int workerId, int artgroupId, double discount, const QString &quickCode);
    ~Tmaxdiscount_frm() override;
    TZDBLookupComboBox *dbc_artgroup = nullptr;
    TZEdit *ce_maxdiscount = nullptr;
    TZButton *b_ok = nullptr;
    TZButton *b_cancel = nullptr;
    int ArtgroupId() const;
    void b_okClick();

private:
    int m_workerId;
    QString m_quickCode;
};

// "Ügyintéző és dolgozó kódok": a worker's codes for one brand. Mode 0 new, 1 change,
// 2 view.
class Tworker_codes_insupd_frm : public TZForm
{
    Q_OBJECT
public:
    Tworker_codes_insupd_frm(QWidget *owner, int workerId, int brandId, const QString &quickCode, int mode);
    ~Tworker_codes_insupd_frm() override;
    TZDBLookupComboBox *dbc_brand = nullptr;
    TZEdit *e_codes[5] = {};
    // Under the advisor code for FORD with the FORD parts interface on.
    QLabel *l_xfi = nullptr;
    TZButton *b_ok = nullptr;
    TZButton *b_cancel = nullptr;
    void b_okClick();

private:
    void brandChanged();
    void showBrandFields();
    QFormLayout *m_form = nullptr;
    int m_workerId;
    QString m_quickCode;
    bool m_filling = false;
};

// A row of a cached list chosen in a small list window; an invalid value when cancelled.
// The first column sorted ascending when sortFirst (the incremental search then searches it).
QVariant ChooseListRow(QWidget *owner, const QString &caption, TDataSource *list, const QString &keyField,
                       const QList<QPair<QString, QString>> &columns, bool sortFirst = false);
