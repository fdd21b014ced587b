-- The rental fleet's code tables kept in their own windows: the asset states, the order
-- text of a rental interval, the other billable items' VAT amount and contract switch, and
-- the keys every register reads under its own name; demo rows beside the lend's seed.
ALTER TABLE fa_asset_group ADD COLUMN asset_group_id INTEGER GENERATED ALWAYS AS (id) VIRTUAL;
ALTER TABLE fa_price_type ADD COLUMN orderstr VARCHAR2(2);
ALTER TABLE fa_invitem_maintance ADD COLUMN tax_value NUMBER(16,2);
ALTER TABLE fa_invitem_maintance ADD COLUMN contractable VARCHAR2(1);
CREATE TABLE fa_asset_state (
    asset_state_id INTEGER PRIMARY KEY,
    position       INTEGER,
    deleted        VARCHAR2(1)
);

UPDATE fa_price_type SET orderstr = 'A' WHERE price_type_id = 35101;
UPDATE fa_price_type SET orderstr = 'B' WHERE price_type_id = 35102;
UPDATE fa_price_type SET orderstr = 'F' WHERE price_type_id = 35103;
UPDATE fa_invitem_maintance SET tax_value = round(price * 0.27, 2) WHERE tax_value IS NULL AND tax_id = 1;

INSERT INTO fa_asset_state VALUES (35301, 1, NULL), (35302, 2, NULL), (35303, 3, NULL), (35304, 4, 'y');
INSERT INTO params_name (table_id, lang_id, record_id, description, memo) VALUES
    ('FA_ASSET_STATE', 1, 35301, 'Kifogástalan', NULL),
    ('FA_ASSET_STATE', 1, 35302, 'Kisebb karcok', 'Átadáskor fényképpel rögzítendő'),
    ('FA_ASSET_STATE', 1, 35303, 'Javításra vár', NULL),
    ('FA_ASSET_STATE', 1, 35304, 'Selejtezett', NULL);
INSERT INTO fa_asset_group VALUES (35301, '04', 'y');
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('FA_ASSET_GROUP', 1, 35301, 'Kisbusz (megszűnt)');
INSERT INTO fa_price_list VALUES (35301, '2027-01-01 00:00:00', '2027-12-31 00:00:00', 'K', NULL, 'y', NULL, NULL);
INSERT INTO params_name (table_id, lang_id, record_id, description, memo) VALUES
    ('FA_PRICE_LIST', 1, 35301, 'Flottaszerződéses árlista 2027', 'Szerződéses ügyfeleknek');
