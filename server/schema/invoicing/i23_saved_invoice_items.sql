-- Saved invoice lines: non-article lines a clerk stored to pick again on a later invoice
-- (booking title, cost cover, statistical number, VAT code, amounts). They are shared by
-- every user; the list hides those whose booking title or cost cover was deleted since.
CREATE TABLE saved_invitems (
    ownid        INTEGER PRIMARY KEY,
    book_id      INTEGER NOT NULL,
    costcover_id INTEGER,
    description  VARCHAR2(200),
    quantity     NUMBER(15,4),
    unit_id      INTEGER,
    netto_price  NUMBER(18,4),
    ksh_id       INTEGER,
    netto_value  NUMBER(18,4),
    memo         VARCHAR2(1000),
    value_only   VARCHAR2(1),
    tax_id       INTEGER
);
