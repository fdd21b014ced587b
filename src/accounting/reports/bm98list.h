#pragma once
// The list of user-defined reports ("Riportok"): run, edit, new, modify, copy and delete
// by the user's rights; the report header dialog ("Lista címe") for a new or changed
// title, decimals and orientation, or the reports copied into one new report.

#include "controls/zform.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
class TZButton;
class TZRpcClientDBQuery;

// One report copied into a new one.
struct masol_rec
{
    QString id, title;
};

class TfrmBM98_New : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmBM98_New(QWidget *parent = nullptr);
    ~TfrmBM98_New() override;

    QComboBox *fejgr_kombo = nullptr;
    TZButton *btnUj = nullptr, *btnModosit = nullptr, *btnTorles = nullptr, *btnLista = nullptr,
             *btnSzerkesztes = nullptr, *btnMasolas = nullptr, *btnJogosultsag = nullptr, *btnBezaras = nullptr;

    void refresh_lista_fej();
    void set_func_by_security();
    void MAKE_lista(bool run, bool copy, int roundType, QChar orientation, bool withParams);
    // Places the list on the report; false when it is not listed.
    bool SelectReport(const QString &id);
    QString CurrentId() const;
    QString CurrentTitle() const;

    void btnUjClick();
    void btnModositClick();
    void btnTorlesClick();
    void btnListaClick();
    void btnSzerkesztesClick();
    void btnMasolasClick();

    // State the header dialog works on.
    QChar mode = u'I';
    int copyCounter = 1;
    QList<masol_rec> copySources;

    TZRpcClientDBQuery *ListQuery() const { return m_list.get(); }

private:
    void currentChanged();
    std::unique_ptr<TZRpcClientDBQuery> m_list;
    bool m_filling = false;
};

class Tbm98fej : public TZForm
{
    Q_OBJECT
public:
    Tbm98fej(TfrmBM98_New *list, QWidget *parent = nullptr);

    QLineEdit *ebxMegnevezes = nullptr, *ebxTizedesek = nullptr;
    QListWidget *chkList = nullptr;
    QRadioButton *rbAllo = nullptr, *rbFekvo = nullptr;
    TZButton *btnOk = nullptr, *btnMegsem = nullptr;

    void btnOkClick();

private:
    TfrmBM98_New *m_list;
};

// The menu's "&Felhasználói riportok": brings the open list to the front or opens it.
void ShowReportList(QWidget *owner);
TfrmBM98_New *ReportListWindow();
