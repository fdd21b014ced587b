-- The warehouses' own data: stock number, storage overhead, the flags of snapshot
-- sending and of the transfer warehouses between sites and between makes, and the
-- cost centre. The excise flag keeps its column; the name the windows read is an alias.
-- Warehouse store types are the types marked with pointer type 1.

ALTER TABLE stock ADD COLUMN booking_code VARCHAR2(20);
ALTER TABLE stock ADD COLUMN rezsi NUMBER(6,2);
ALTER TABLE stock ADD COLUMN excise VARCHAR2(1) GENERATED ALWAYS AS (excise_allowed) VIRTUAL;
ALTER TABLE stock ADD COLUMN need_sync VARCHAR2(1);
ALTER TABLE stock ADD COLUMN site_move VARCHAR2(1);
ALTER TABLE stock ADD COLUMN brand_move VARCHAR2(1);
ALTER TABLE stock ADD COLUMN costcover_id INTEGER;
UPDATE stock SET booking_code = code WHERE booking_code IS NULL;

ALTER TABLE storetype ADD COLUMN pointer_type INTEGER;
UPDATE storetype SET pointer_type = 1 WHERE storetype_id IN (1, 4, 9);

-- A transfer warehouse between the two demo sites.
INSERT INTO stock (stock_id, code, name, site_id, storetype_id, booking_code, rezsi, site_move)
    VALUES (11001, 'ATA', 'Telepközi átadó', 1, 4, 'ATA', 0, 'y');
INSERT INTO params_name VALUES ('STOCK', 1, 11001, NULL, 'Telepközi átadó', 'Budapest és Győr között');
-- Every warehouse has its name in the first language.
INSERT INTO params_name (table_id, lang_id, record_id, description)
    SELECT 'STOCK', 1, s.stock_id, s.name FROM stock s
     WHERE NOT EXISTS (SELECT 1 FROM params_name p WHERE p.table_id = 'STOCK' AND p.lang_id = 1
                       AND p.record_id = s.stock_id);

-- The maker codes of vehicle identification numbers linked to a make.
CREATE TABLE vin_wmi_brand (
    vin_wmi_brand_id INTEGER PRIMARY KEY,
    wmi              VARCHAR2(30) NOT NULL UNIQUE,
    brand_id         INTEGER NOT NULL
);
INSERT INTO vin_wmi_brand VALUES (11001, 'WF0', 1), (11002, 'KNA', 2), (11003, 'JMZ', 3);
