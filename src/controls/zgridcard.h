#pragma once
// The card view: one card per record of a data set, one line per card row ("caption:
// value"), cards laid out left to right and wrapped. It takes the card views' style
// sheet and links its rows' captions to text ids; the focused card and the data
// set's cursor follow each other.

#include "controls/zitemcaption.h"

#include <QAbstractListModel>
#include <QListView>

#include <memory>

class TZViewDataLink;
class TDataSet;
class TDataSource;
class TZcxGridDBCardView;
class TZcxViewStyles;

// The caption link of a card row (the first "&" removed); card rows open no
// translation editor on a click.
using TZcxGridCardRowCaption = TZItemCaption;

class TZcxGridDBCardViewRow : public QObject
{
    Q_OBJECT
public:
    explicit TZcxGridDBCardViewRow(TZcxGridDBCardView *view);
    ~TZcxGridDBCardViewRow() override;
    TZcxGridCardRowCaption *Language() const { return m_language.get(); }
    QString FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &name);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    bool Visible() const { return m_visible; }
    void SetVisible(bool value);
    bool VisibleForCustomization() const { return m_visibleForCustomization; }
    void SetVisibleForCustomization(bool value) { m_visibleForCustomization = value; }
    Qt::Alignment CaptionAlignment() const { return m_captionAlignment; }
    void SetCaptionAlignment(Qt::Alignment alignment) { m_captionAlignment = alignment; }
    QString PropertiesClassName;
    // A number's picture (",##0.00;-,##0.00"); empty: the field's own text.
    QString DisplayFormat;
    int Index() const;
    void SetIndex(int index);
    // Copies the caption link's settings, then the row's own.
    void Assign(const TZcxGridDBCardViewRow &source);

private:
    TZcxGridDBCardView *m_view;
    std::unique_ptr<TZcxGridCardRowCaption> m_language;
    QString m_fieldName;
    QString m_caption;
    bool m_visible = true;
    bool m_visibleForCustomization = true;
    Qt::Alignment m_captionAlignment = Qt::AlignLeft;
};
using TZcxGridCardViewRow = TZcxGridDBCardViewRow;

class TZcxGridCardModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit TZcxGridCardModel(TZcxGridDBCardView *view);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    void reset();

private:
    TZcxGridDBCardView *m_view;
};

class TZcxGridDBCardView : public QListView
{
    Q_OBJECT
public:
    explicit TZcxGridDBCardView(QWidget *parent = nullptr);
    ~TZcxGridDBCardView() override;

    void SetDataSource(TDataSource *source);
    TDataSet *DataSet() const;

    TZcxGridDBCardViewRow *CreateRow();
    // Removes every row (a view rebuilt from a new field choice).
    void ClearRows();
    int RowCount() const { return int(m_rows.size()); }
    TZcxGridDBCardViewRow *Rows(int index) const { return m_rows.value(index); }
    // The visible rows of a card, in order: caption and the value's text.
    QList<QPair<QString, QString>> CardLines(int record) const;
    int CardWidth = 240;
    QString Topic;

    bool UseGlobalStyleSheet() const { return m_useGlobalStyleSheet; }
    void SetUseGlobalStyleSheet(bool value);
    TZcxViewStyles *Styles() const { return m_styles; }
    void RowsChanged();

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    friend class TZcxGridDBCardViewRow;
    friend class TZcxGridCardModel;
    class Delegate;
    void SyncToCursor();

    QList<TZcxGridDBCardViewRow *> m_rows;
    TZcxGridCardModel *m_model;
    std::unique_ptr<TZViewDataLink> m_link;
    TZcxViewStyles *m_styles;
    bool m_useGlobalStyleSheet = false;
    bool m_syncing = false;
};
using TZcxGridCardView = TZcxGridDBCardView;
