#pragma once
// The VAT proportioning: the formula of the outgoing and incoming VAT codes and titles the
// proportioned deduction reads, its analysis of a period, and the VAT error list of the
// items that should be in a VAT list of the period and are in none.

#include "controls/zform.h"

#include <QDate>
#include <QDialog>

#include <memory>

class QLabel;
class QListWidget;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZDataSource;
class TZRpcClientDBDataset;
class TZRpcClientDBQuery;

class Tfrm_aranyosit : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrm_aranyosit(QWidget *owner = nullptr);
    // "Megfelelő": the ticked choices replace the formula; false when refused.
    bool Save();
    static QStringList Checked(const QListWidget *list);

    QListWidget *lbKiAfakod = nullptr, *lbKiJogcim = nullptr, *lbBeAfakod = nullptr, *lbBeJogcim = nullptr;
    TZButton *btn_OK = nullptr, *btn_Megsem = nullptr;
};

// Needs the view or the edit right of the formulas; an open window comes to the front.
Tfrm_aranyosit *ShowProportioningFormulas(QWidget *owner = nullptr);

// "Arányosítás analitikája": the three item sets of a period with their quotient.
class Tfrm_aranyanal : public QDialog
{
    Q_OBJECT
public:
    explicit Tfrm_aranyanal(QWidget *owner = nullptr);
    ~Tfrm_aranyanal() override;
    // Loads the three sets (set 1 given as it came) and the title for printing.
    void Fill(const QVariant &set1, const QVariant &set2, const QVariant &set3, const QString &title);

    TZcxGridDBTableView *tvSzaml = nullptr, *tvNev = nullptr, *tvSzall = nullptr;
    QLabel *lblSzall = nullptr;
    TZButton *bbtnVissza = nullptr;
    TZRpcClientDBDataset *Set(int n) const;

private:
    std::unique_ptr<TZRpcClientDBDataset> m_sets[3];
    std::unique_ptr<TZDataSource> m_sources[3];
    QString m_title, m_quotient;
};

// "Áfa hiba lista": the items of the period missing from every VAT list of it.
class Tfrm_afanemlista : public QDialog
{
    Q_OBJECT
public:
    Tfrm_afanemlista(const QDate &from, const QDate &to, QWidget *owner = nullptr);
    ~Tfrm_afanemlista() override;
    void Reopen();
    int RowCount() const;
    TZRpcClientDBQuery *List() const { return m_list.get(); }

    TZcxGridDBTableView *tv = nullptr;
    TZButton *btnLista = nullptr, *btnKontir = nullptr, *bbtnVissza = nullptr;

private:
    void post();

    QDate m_from, m_to;
    std::unique_ptr<TZRpcClientDBQuery> m_list;
    std::unique_ptr<TZDataSource> m_source;
};

// Opens the error list of the period when it has rows; false when there are none.
bool ShowVatErrorList(QWidget *owner, const QDate &from, const QDate &to);
