-- The other billable items of a lend (cleaning, damage, fuel, fees): the item types of the
-- rental with their booking code, VAT code, unit and price; the items on a lend with their
-- amounts; and the links that tell which items reached an invoice or an internal voucher.
ALTER TABLE fa_lend_item ADD COLUMN invitem_maintance_id INTEGER;
ALTER TABLE fa_lend_item ADD COLUMN description VARCHAR2(200);
ALTER TABLE fa_lend_item ADD COLUMN quantity NUMBER(14,4);
ALTER TABLE fa_lend_item ADD COLUMN discount NUMBER(7,3);
ALTER TABLE fa_lend_item ADD COLUMN tax_id INTEGER;
ALTER TABLE fa_lend_item ADD COLUMN ksh_id INTEGER;
ALTER TABLE fa_lend_item ADD COLUMN book_id INTEGER;
ALTER TABLE fa_lend_item ADD COLUMN unit_id INTEGER;
ALTER TABLE fa_lend_item ADD COLUMN costcover_id INTEGER;
ALTER TABLE fa_lend_item ADD COLUMN memo VARCHAR2(2000);
ALTER TABLE fa_lend_item ADD COLUMN projectguid VARCHAR2(40);
ALTER TABLE fa_lend_item ADD COLUMN onlyvalue VARCHAR2(1);

CREATE TABLE IF NOT EXISTS fa_invitem_maintance (
    invitem_maintance_id INTEGER PRIMARY KEY,
    book_id              INTEGER,
    ksh_id               INTEGER,
    tax_id               INTEGER,
    unit_id              INTEGER,
    price                NUMBER(16,2),
    deleted              VARCHAR2(1)
);
-- An invoice line (or a received invoice by its guid) of a lend, with the lend item it bills
-- when it bills one; the same for internal voucher lines.
CREATE TABLE fa_lend_inv (
    lend_id      INTEGER NOT NULL,
    lend_item_id INTEGER,
    inv_item_id  INTEGER,
    inv_guid     VARCHAR2(40),
    item_no      INTEGER
);
CREATE TABLE fa_lend_int (
    lend_id            INTEGER NOT NULL,
    lend_item_id       INTEGER,
    intvoucher_item_id INTEGER,
    intv_guid          VARCHAR2(40)
);

INSERT INTO fa_invitem_maintance VALUES
    (35201, 9803, NULL, 1, 1, 8000, NULL),
    (35202, 9803, NULL, 1, NULL, NULL, NULL),
    (35203, 9803, NULL, 1, 2, 620, NULL);
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description) VALUES
    ('FA_INVITEM_MAINTANCE', 1, 35201, NULL, 'Belső takarítás'),
    ('FA_INVITEM_MAINTANCE', 1, 35202, NULL, 'Kárrendezés (önrész)'),
    ('FA_INVITEM_MAINTANCE', 1, 35203, NULL, 'Üzemanyag utántöltés');

-- The returned lend of the fleet customer carries a cleaning fee and a damage excess.
INSERT INTO fa_lend_item (lend_item_id, lend_id, invitem_maintance_id, description, quantity, discount, price, value,
                          tax_value, tax_id, book_id, unit_id, costcover_id, memo)
VALUES (35201, 9701, 35201, 'Belső takarítás', 1, 0, 8000, 8000, 2160, 1, 9803, 1, 2, 'Erősen szennyezett utastér'),
       (35202, 9701, 35202, 'Kárrendezés (önrész)', 1, 0, 50000, 50000, 13500, 1, 9803, NULL, 2,
        'Jobb hátsó lámpa törött');

-- The deposit invoices of the lends (the billing window offsets them later) are linked by
-- their lines in fa_lend_inv.
INSERT INTO prefix (prefix_id, prefix_value, site_id, in_out, inv_type_id, description, default_paytype_id, def_bank_id,
                    autoprint)
VALUES (35201, 'KBE', 1, 2, 5, 'Kölcsönzési előlegszámla', NULL, 1, NULL);
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (35201, 100, 'inv_booking_code_ELO_AFA_2', 'N', NULL, 5, NULL, 'Kölcsönzési előleg jogcíme'),
    (35202, 100, 'deposith_with_vat', 'F', 'y', NULL, NULL, 'Kölcsönzési előleg ÁFÁ-s előlegszámlán'),
    (35203, 100, 'rent_deposit_prefix', 'S', NULL, NULL, 'KBE', 'Kölcsönzési előlegszámla előtagja');
