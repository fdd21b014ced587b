#pragma once
// The partner's further addresses ("Partner egyéb címek"): a list held in memory while
// the card shows the partner, changed through the address editor and written with the
// card's save under the partner's new version; one postal address at most.

#include "controls/zform.h"

#include <QString>

#include <memory>

class QPlainTextEdit;
class TDataSource;
class TZButton;
class TZCheckBox;
class TZComboEdit;
class TZEdit;
class TZMemTable;
class TZRpcClientDBSession;
class TZcxGridDBTableView;

class Tcus_address_insupd_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tcus_address_insupd_frm(QWidget *owner = nullptr);
    ~Tcus_address_insupd_frm() override;

    TZComboEdit *ce_cus_address_type = nullptr, *ce_postcode = nullptr, *ce_domiciliation = nullptr,
                *ce_country = nullptr, *ce_county = nullptr;
    TZEdit *e_name = nullptr, *e_address = nullptr;
    TZCheckBox *cb_use_default_customer_name = nullptr;
    QPlainTextEdit *memo = nullptr;
    TZButton *b_ok = nullptr, *b_cancel = nullptr;

    // Mode 0 new, 1 modify, 2 view; the list and the id of its current row.
    void Prepare(int mode, const QString &defaultName, TZMemTable *list, int currentId);
    // The checks and the store into the list; true when the list changed.
    bool Changed() const { return m_changed; }
    void b_okClick();
    void cb_use_default_customer_nameClick();
    void ce_cus_address_typeButtonClick();
    void ce_countryButtonClick();
    void ce_countyButtonClick();
    // byCity: the city button (filter by the typed city, sorted by city).
    void ce_postcodeButtonClick(bool byCity);
    void ce_postcodeChange();
    void ce_postcodeExit();
    void ce_domiciliationExit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Values;
    Values values() const;
    bool findSame(const Values &v, bool otherRowsOnly) const;
    bool refuse(const QString &message, QWidget *focus);
    QString localityIso() const;
    int m_mode = 0;
    QString m_defaultName, m_typeCode;
    TZMemTable *m_list = nullptr;
    int m_currentId = 0;
    bool m_changed = false;
};

// Opens the editor over the list's row (mode 0 adds one); true when the list changed.
bool EditCusAddress(int mode, const QString &defaultName, TZMemTable *list, int currentId,
                    QWidget *owner = nullptr);

// The card page with the list.
class TCusAddressPage : public QWidget
{
    Q_OBJECT
public:
    explicit TCusAddressPage(QWidget *parent = nullptr);
    ~TCusAddressPage() override;

    TZcxGridDBTableView *tv_cus_address = nullptr;
    TZButton *b_cus_address_insert = nullptr, *b_cus_address_update = nullptr, *b_cus_address_delete = nullptr,
             *b_cus_address_show = nullptr;
    TZMemTable *q_mem_cusaddress() const { return m_list.get(); }
    // Rows deleted since the last save.
    int DeletedAddressCount = 0;

    // Copies the addresses of the partner version (0: none) into the list.
    void Load(int versionId, const QString &partnerName);
    // The card's state for the buttons; the name is the default name of an address.
    void SetCardState(bool editing, bool linkedMode, int cusId, const QString &partnerName);
    // Whether the list must be written under a new version (a row changed or deleted);
    // forgets the deletions.
    bool TakeNeedsNewVersion();
    // The same question without forgetting anything: the list has changes to write.
    bool NeedsNewVersion() const;
    // Inserts every row under the version, in list order.
    void WriteAddresses(TZRpcClientDBSession *session, int versionId);

    void b_cus_address_insertClick(int mode);
    void b_cus_address_deleteClick();
    void SetButtons();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int currentId() const;
    std::unique_ptr<TZMemTable> m_list;
    std::unique_ptr<TDataSource> m_source;
    bool m_editing = false, m_linkedMode = false;
    int m_cusId = 0;
    QString m_partnerName;
};
