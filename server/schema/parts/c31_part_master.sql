-- The part record as the part window reads and writes it: the columns the stand-in's
-- article lacked (the factors' dividers, flags, memos, stamps), and what a part group
-- gives a new part (stock-kept, booking group, unit, supplier, VAT, KSH).
-- (the statistical number, booking group, permanence and stock price columns come with the stock list)
ALTER TABLE article ADD COLUMN ford_return_price NUMBER(16,4);
ALTER TABLE article ADD COLUMN purchase_unit_divider NUMBER(16,6);
ALTER TABLE article ADD COLUMN package_unit_divider NUMBER(16,6);
ALTER TABLE article ADD COLUMN min_order_quantity NUMBER(14,4);
ALTER TABLE article ADD COLUMN net_weight NUMBER(14,4);
ALTER TABLE article ADD COLUMN sprint_order VARCHAR2(1);
ALTER TABLE article ADD COLUMN price_import_blocked VARCHAR2(1);
ALTER TABLE article ADD COLUMN replacement_id INTEGER;
ALTER TABLE article ADD COLUMN memo VARCHAR2(2000);
ALTER TABLE article ADD COLUMN hospice_memo VARCHAR2(2000);
ALTER TABLE article ADD COLUMN groupped_barcode VARCHAR2(1);
ALTER TABLE article ADD COLUMN need_print_barcode VARCHAR2(1);
ALTER TABLE article ADD COLUMN max_supl_price NUMBER(16,4);
ALTER TABLE article ADD COLUMN price_valid VARCHAR2(1);
ALTER TABLE article ADD COLUMN pseudo_part_id INTEGER;
ALTER TABLE article ADD COLUMN create_date DATE;
ALTER TABLE article ADD COLUMN create_user VARCHAR2(60);
ALTER TABLE article ADD COLUMN create_site VARCHAR2(10);
ALTER TABLE article ADD COLUMN last_modify_date DATE;
ALTER TABLE article ADD COLUMN last_modify_user VARCHAR2(60);
ALTER TABLE article ADD COLUMN last_modify_site VARCHAR2(10);

ALTER TABLE artgroup ADD COLUMN stored VARCHAR2(1);
ALTER TABLE artgroup ADD COLUMN default_booking_group INTEGER;
ALTER TABLE artgroup ADD COLUMN art_unit_id INTEGER;
ALTER TABLE artgroup ADD COLUMN def_supplier INTEGER;
ALTER TABLE artgroup ADD COLUMN def_ksh_id INTEGER;
ALTER TABLE artgroup ADD COLUMN def_tax_id INTEGER;
ALTER TABLE artgroup ADD COLUMN artgroup_type_code INTEGER;
ALTER TABLE artgroup ADD COLUMN art_name_upper_case VARCHAR2(1);

-- Oils are kept by the litre, brake and tyre parts by the piece; all three are stocked.
UPDATE artgroup SET stored = 'y', def_tax_id = 1, art_unit_id = 1, default_booking_group = 1
WHERE artgroup_id IN (2, 3);
UPDATE artgroup SET stored = 'y', def_tax_id = 1, art_unit_id = 2, default_booking_group = 2 WHERE artgroup_id = 1;
UPDATE artgroup SET stored = 'y', def_tax_id = 1, art_unit_id = 1, default_booking_group = 1
WHERE artgroup_id IN (101, 102, 104);
UPDATE artgroup SET stored = 'y', def_tax_id = 1, art_unit_id = 2, default_booking_group = 2 WHERE artgroup_id = 103;
UPDATE article SET memo = 'Csak eredeti csomagolásban adható ki.' WHERE art_id = 10003;

-- Rights of the part editor; the administrator holds them.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('partgroup_modify', 'Cikk cikkcsoportjának módosítása'),
    ('part_bookinggroup_modify', 'Cikk könyvelési csoportjának módosítása'),
    ('modify_article_unit', 'Cikk mennyiségi egységeinek módosítása'),
    ('part_mix', 'Cikkek összevonása');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES
    (1, 'partgroup_modify'), (1, 'part_bookinggroup_modify'), (1, 'modify_article_unit'), (1, 'part_mix');

-- The parts sent to the importer's parts portal (the stand-in keeps what would go out).
CREATE TABLE article_portal_send (
    art_id    INTEGER NOT NULL,
    usr_id    INTEGER,
    send_date DATE
);
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('store_inf', 'Készlet információ');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES (1, 'store_inf');
