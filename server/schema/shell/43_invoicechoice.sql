-- Invoices for the invoice chooser, the deposit settlement and the reference invoice of
-- credit items: currency, rate and gross value of the heads, and their items.

ALTER TABLE invoice ADD COLUMN rate NUMBER(12,4);
ALTER TABLE invoice ADD COLUMN gross_value NUMBER(16,4);
ALTER TABLE invoice ADD COLUMN proforma VARCHAR2(1);
UPDATE invoice SET rate = 1;

-- item_type 20: a deposit settled on the invoice (original_inv_id: the deposit invoice),
-- its amounts with the sign reversed. Amounts in the invoice's currency.
CREATE TABLE invoice_item (
    item_id         INTEGER PRIMARY KEY,
    inv_id          INTEGER NOT NULL,
    item_type       INTEGER NOT NULL,
    item_no         INTEGER,
    art_id          INTEGER,
    order_no        VARCHAR2(40),
    description     VARCHAR2(200),
    quantity        NUMBER(14,4),
    curr_netto      NUMBER(16,4),
    curr_vat        NUMBER(16,4),
    tax_id          INTEGER,
    tax_rate        NUMBER(8,4),
    original_inv_id INTEGER
);

-- Partner 2 (Dunakanyar Flotta Kft.): two deposit invoices, one in forints partly
-- settled, one in euros untouched; a final invoice settling part of the first.
INSERT INTO invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, perform_date, currency_id, rate,
                     gross_value)
VALUES (10, 8, 'ESZ', 2, 'ESZ-2024/000003', '2024-02-10 00:00:00', '2024-02-10 00:00:00', 1, 1, 127000),
       (11, 8, 'ESZ', 2, 'ESZ-2024/000004', '2024-02-22 00:00:00', '2024-02-22 00:00:00', 2, 390.5, 1270),
       (12, 1, 'VSZ', 2, 'VSZ-2024/000043', '2024-02-29 00:00:00', '2024-02-29 00:00:00', 1, 1, 76200),
       (13, 5, 'VSZ', 2, 'VSZ-2024/000044', '2024-02-29 00:00:00', '2024-02-29 00:00:00', 1, 1, 31737.3),
       (14, 5, 'VSZ', 2, 'VSZ-2024/000045', '2024-03-01 00:00:00', '2024-02-29 00:00:00', 1, 1, -31737.3);
UPDATE invoice SET inv_std_id = 13 WHERE inv_id = 14;
INSERT INTO invoice_item (item_id, inv_id, item_type, item_no, art_id, order_no, description, quantity, curr_netto,
                          curr_vat, tax_id, tax_rate, original_inv_id)
VALUES (1, 10, 1, 1, NULL, NULL, 'Előleg gépjármű javításra', 1, 100000, 27000, 1, 27, NULL),
       (2, 11, 1, 1, NULL, NULL, 'Előleg alkatrész rendelésre', 1, 1000, 270, 1, 27, NULL),
       (3, 12, 1, 1, 2, NULL, 'Olajszűrő', 20, 100000, 27000, 1, 27, NULL),
       (4, 12, 20, 2, NULL, NULL, 'Előleg beszámítása ESZ-2024/000003', 1, -40000, -10800, 1, 27, 10),
       (5, 13, 1, 1, 1, 'RB-2024-017', 'Féktárcsa első', 1, 24990, 6747.3, 1, 27, NULL),
       (6, 14, 1, 1, 1, 'RB-2024-017', 'Féktárcsa első', -1, -24990, -6747.3, 1, 27, NULL);
