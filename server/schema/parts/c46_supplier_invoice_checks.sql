-- Compensation letters: a letter settles a partner's invoices against each other, each
-- invoice named by its guid. An invoice on a letter keeps the payable it was settled at.
CREATE TABLE comp_letter (
    comp_letter_id INTEGER PRIMARY KEY,
    docnum         VARCHAR2(30) NOT NULL,
    cus_id         INTEGER,
    deleted        VARCHAR2(1)
);
CREATE TABLE comp_letter_item (
    comp_letter_item_id INTEGER PRIMARY KEY,
    comp_letter_id      INTEGER NOT NULL,
    inv_guid            VARCHAR2(40) NOT NULL
);
CREATE INDEX comp_letter_item_guid ON comp_letter_item (inv_guid);
