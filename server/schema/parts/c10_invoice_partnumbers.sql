-- Invoicing part numbers: a part number with its own description that repair-order,
-- workshop-move and receipt lines carry on the invoice, and the articles linked to one.
-- The earlier single table (one row per article and number) becomes a view of the two.

CREATE TABLE invoice_partnumbers (
    part_number VARCHAR2(30) PRIMARY KEY,
    description VARCHAR2(60),
    deleted     VARCHAR2(1)
);

CREATE TABLE art_inv_partnumbers (
    art_inv_partnumber_id INTEGER PRIMARY KEY,
    art_id                INTEGER NOT NULL,
    part_number           VARCHAR2(30) NOT NULL,
    last_modify_date      DATE
);
CREATE INDEX art_inv_partnumbers_art ON art_inv_partnumbers (art_id);
CREATE INDEX art_inv_partnumbers_number ON art_inv_partnumbers (part_number);

INSERT INTO invoice_partnumbers (part_number, description)
SELECT upper(part_number), max(description) FROM invoice_partnumber GROUP BY upper(part_number);
INSERT INTO art_inv_partnumbers (art_id, part_number, last_modify_date)
SELECT art_id, upper(part_number), datetime('now') FROM invoice_partnumber;
DROP TABLE invoice_partnumber;
CREATE VIEW invoice_partnumber AS
SELECT l.art_id, n.part_number, n.description
  FROM art_inv_partnumbers l JOIN invoice_partnumbers n ON n.part_number = l.part_number;

-- The supplier an article is bought from by default.
ALTER TABLE article ADD COLUMN def_supplier INTEGER;

INSERT INTO invoice_partnumbers (part_number, description) VALUES ('SZ-FEK-01', 'Fékbetét készlet (szerviz)');
INSERT INTO invoice_partnumbers (part_number, description) VALUES ('SZ-OLAJ-5W30', 'Motorolaj 5W-30 (szerviz)');
INSERT INTO invoice_partnumbers (part_number, description, deleted) VALUES ('SZ-REGI-01', 'Régi szűrő', 'y');
INSERT INTO art_inv_partnumbers (art_id, part_number, last_modify_date) VALUES (3, 'SZ-OLAJ-5W30', '2024-01-15 00:00:00');

-- Changes of the numbers reach the change log, keyed by the number itself.
INSERT INTO tables (table_id, table_name, logged, log_key_column, log_guid_column)
SELECT (SELECT max(table_id) + 1 FROM tables), 'INVOICE_PARTNUMBERS', 'y', NULL, 'part_number'
 WHERE NOT EXISTS (SELECT 1 FROM tables WHERE table_name = 'INVOICE_PARTNUMBERS');
