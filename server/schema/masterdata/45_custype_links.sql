-- Customer-type links: partners assigned to customer types. A link names the partner
-- (cus_id) or, for the worker groups, the worker's contact (cus_link_id); a removed
-- link keeps its row with the deleted flag and comes back when added again. The
-- partners get the town, address and phone the link list shows.

CREATE TABLE custype_link_new (
    custype_link_id INTEGER PRIMARY KEY,
    cus_link_id     INTEGER,
    cus_id          INTEGER,
    custype_id      INTEGER NOT NULL,
    deleted         VARCHAR2(1)
);
INSERT INTO custype_link_new (custype_link_id, cus_link_id, custype_id, deleted)
SELECT custype_link_id, cus_link_id, custype_id, deleted FROM custype_link;
DROP TABLE custype_link;
ALTER TABLE custype_link_new RENAME TO custype_link;
CREATE UNIQUE INDEX custype_link_partner ON custype_link (cus_id, custype_id) WHERE cus_id IS NOT NULL;

ALTER TABLE customer ADD COLUMN cus_city VARCHAR2(60);
ALTER TABLE customer ADD COLUMN cus_address VARCHAR2(100);
ALTER TABLE customer ADD COLUMN cus_tel VARCHAR2(30);
UPDATE customer SET cus_city = 'Budapest', cus_address = 'Bartók Béla út 12.', cus_tel = '+36 1 555 0101' WHERE cus_id = 1;
UPDATE customer SET cus_city = 'Szentendre', cus_address = 'Dunakanyar krt. 3.', cus_tel = '+36 26 555 020' WHERE cus_id = 2;
UPDATE customer SET cus_city = 'Wien', cus_address = 'Ringstraße 8.', cus_tel = '+43 1 555 0303' WHERE cus_id = 3;
UPDATE customer SET cus_city = 'Beograd', cus_address = 'Knez Mihailova 4.', cus_tel = NULL WHERE cus_id = 4;
UPDATE customer SET cus_city = 'Szeged', cus_address = 'Tisza Lajos krt. 50.', cus_tel = '+36 62 555 050' WHERE cus_id = 5;
UPDATE customer SET cus_city = 'Győr', cus_address = 'Baross Gábor út 7.', cus_tel = '+36 96 555 060' WHERE cus_id = 6;

-- The demo's partner links: the fleet customer, the dealer and the make group.
INSERT INTO custype_link (cus_id, custype_id, deleted) VALUES (2, 3, NULL);
INSERT INTO custype_link (cus_id, custype_id, deleted) VALUES (3, 5, NULL);
INSERT INTO custype_link (cus_id, custype_id, deleted) VALUES (6, 4, NULL);
INSERT INTO custype_link (cus_id, custype_id, deleted) VALUES (1, 3, 'y');

-- The booking codes keep a change log.
INSERT INTO tables (table_id, table_name, logged, log_key_column, log_guid_column, modifiable, new_enabled) VALUES
    (2601, 'INV_BOOKING_CODES', 'y', 'book_id', NULL, 'y', NULL);
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo) VALUES
    ('TABLES', 1, 2601, NULL, 'Számla jogcímek', NULL);
