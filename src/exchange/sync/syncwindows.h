#pragma once
// The server's data synchronisation: its destinations, data types and links
// ("Szinkronizáció beállítások") and the packages waiting for sending or sent
// ("Küldésre váró adatok"). Everything lives on the server (ZSyncInterface).

#include "controls/zform.h"

#include <QVariant>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class TDataSource;
class TZcxGridDBTableView;
class TZDBCheckComboBox;
class TZRpcClientDBDataset;

class Tfrm_Send_data_erditor : public TZForm
{
    Q_OBJECT
public:
    Tfrm_Send_data_erditor(QWidget *owner, bool booking);
    ~Tfrm_Send_data_erditor() override;

    TZcxGridDBTableView *csatorna_view = nullptr, *tipus_view = nullptr, *link_view = nullptr;
    QPushButton *b_new = nullptr, *b_delete = nullptr, *bsave = nullptr, *b_close = nullptr;
    QLabel *l_booking = nullptr;
    TZRpcClientDBDataset *Destinations() const { return m_dest.get(); }
    TZRpcClientDBDataset *DataTypes() const { return m_types.get(); }
    TZRpcClientDBDataset *Links() const { return m_links.get(); }

    void RefreshDestinations();
    void ReadDataTypes();
    void NewDestination();
    void DeleteDestination();
    // Tests every host, then writes the destinations; false when the user stopped it.
    bool Save();
    // A double click on a cell of the data-type or link grid.
    void TypeCellDoubleClicked(int row, int column);
    void LinkCellDoubleClicked(int row, int column);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QVariant call(const QString &method, const QVariantList &params);
    void linksByDestination();
    void linksByDataType();
    QString m_booking;
    bool m_refreshing = false;
    std::unique_ptr<TZRpcClientDBDataset> m_dest, m_types, m_links;
    std::unique_ptr<TDataSource> m_destSource, m_typeSource, m_linkSource;
};

class Tsend_qry_form : public TZForm
{
    Q_OBJECT
public:
    Tsend_qry_form(QWidget *owner, bool booking);
    ~Tsend_qry_form() override;

    QLineEdit *id_edit = nullptr, *ident_edit = nullptr;
    TZDBCheckComboBox *datatype_edit = nullptr, *dest_edit = nullptr;
    QCheckBox *all_null0 = nullptr, *all_null1 = nullptr, *all_f0 = nullptr;
    QCheckBox *all_notsend = nullptr, *all_s = nullptr, *all_f = nullptr;
    QCheckBox *chk_all = nullptr, *chk_autofresh = nullptr;
    QPushButton *keresbtn = nullptr, *hibatorol = nullptr, *b_delete = nullptr, *b_send = nullptr, *b_close = nullptr;
    QProgressBar *ZProgressBar1 = nullptr;
    QLabel *l_booking = nullptr;
    QTimer *timer_job = nullptr;
    TZcxGridDBTableView *view = nullptr;
    TZRpcClientDBDataset *Packages() const { return m_rows.get(); }

    // The filter object the search sends.
    QVariant FilterDocument() const;
    // The selection object of the selected rows, grouped by the owning site.
    QVariant SelectionDocument() const;
    void Search();
    void ClearOrDelete(bool deleteRows);
    void StartSync();
    // One tick of the refresh countdown.
    void TimerTick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QVariant call(const QString &method, const QVariantList &params);
    void criteriaChanged();
    void setAutoRefresh(bool on);
    QString m_booking;
    std::unique_ptr<TZRpcClientDBDataset> m_rows, m_destList, m_typeList;
    std::unique_ptr<TDataSource> m_source, m_destSource, m_typeSource;
};

void ShowSyncSettings(QWidget *owner, bool booking);
void ShowSyncSendQueue(QWidget *owner, bool booking);
void RegisterSyncWindows();
