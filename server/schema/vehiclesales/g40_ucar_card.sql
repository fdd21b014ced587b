-- The used-vehicle card: what its record keeps beside the purchase (odometer and owners
-- as the dealer recorded them, the sale's financing, the project, the asset mark), the
-- statuses it steps through, its rights and the synchronisation queue.
ALTER TABLE vehicle_order ADD COLUMN tachometer_state INTEGER;
ALTER TABLE vehicle_order ADD COLUMN number_of_owner INTEGER;
ALTER TABLE vehicle_order ADD COLUMN sales_type INTEGER;
ALTER TABLE vehicle_order ADD COLUMN financed_price_br NUMBER;
ALTER TABLE vehicle_order ADD COLUMN financed_commission_price_br NUMBER;
ALTER TABLE vehicle_order ADD COLUMN financed_contract_number VARCHAR2(30);
ALTER TABLE vehicle_order ADD COLUMN financed_memo VARCHAR2(4000);
ALTER TABLE vehicle_order ADD COLUMN contract_memo VARCHAR2(4000);
ALTER TABLE vehicle_order ADD COLUMN financier_contact_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN expected_release DATE;
ALTER TABLE vehicle_order ADD COLUMN storno_date DATE;
ALTER TABLE vehicle_order ADD COLUMN storno_usr_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN projectguid VARCHAR2(40);
ALTER TABLE vehicle_order ADD COLUMN action_source_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN asset_flg VARCHAR2(1);
ALTER TABLE vehicle_order ADD COLUMN vehicle_leasing_own_managed VARCHAR2(1);

-- The statuses a used card passes (2 reserved, 6 closed, 99 deleted were missing).
INSERT OR IGNORE INTO ucar_customer_status (id) VALUES (2), (6), (99);

INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('ucar_func_read', 'Használt jármű karton megtekintése'),
    ('ucar_func_edit', 'Használt jármű karton módosítása'),
    ('ucar_func_contract_create', 'Használt jármű szerződéskötés'),
    ('ucar_func_delete', 'Használt jármű karton törlése'),
    ('ucar_func_send_to_other_site', 'Használt jármű karton átadása más telephelyre'),
    ('ucar_func_receive_from_site', 'Használt jármű karton átkérése');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES
    (1, 'ucar_func_read'), (1, 'ucar_func_edit'), (1, 'ucar_func_contract_create'), (1, 'ucar_func_delete'),
    (1, 'ucar_func_send_to_other_site'), (1, 'ucar_func_receive_from_site');

-- The demo's used Ceed (HV-2023-0042) as the card shows it: its odometer and owners as
-- the dealer recorded them at intake, a note for the sales staff.
UPDATE vehicle_order SET tachometer_state = 88000, number_of_owner = 2, sales_type = 0,
    memo = 'Vezérlés cserélve 80 000 km-nél, téli gumi a csomagtartóban.'
    WHERE vehicle_order_id = 2;

-- Cards handed to the synchronisation with the importer's systems, in order.
CREATE TABLE ucar_sync_queue (
    sync_id       INTEGER PRIMARY KEY,
    basic_data_id VARCHAR2(40) NOT NULL,
    usr_id        INTEGER,
    web           VARCHAR2(1),
    queued_date   DATE
);

-- The card deletes an equipment line of its vehicle by the line's id.
CREATE TRIGGER ucar_options_delete INSTEAD OF DELETE ON ucar_options
BEGIN
    DELETE FROM ucar_equipment WHERE basic_data_id = old.basic_data_id AND line_no = old.options_id;
END;
