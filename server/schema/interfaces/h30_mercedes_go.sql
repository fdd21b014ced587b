-- The stand-in of the Mercedes-Benz GO interface: the GO configuration XML the dealer
-- system keeps for its quotations and vehicle orders, the offers linked to negotiations,
-- and what the manufacturer's order services (SRSDS) and online codes (VCS) answer. The
-- interface itself is offered only where installed_interface lists "MercedesGoInterface".
CREATE TABLE mb_go_config (
    config_id            INTEGER PRIMARY KEY,
    offer_number         VARCHAR2(30),
    factory_order_number VARCHAR2(30),
    dealer_order_number  VARCHAR2(30),
    xml                  CLOB
);
CREATE TABLE mb_go_neg_vehicle (
    neg_vehicle_id   INTEGER PRIMARY KEY,
    negotiation_id   INTEGER,
    negotiation_guid VARCHAR2(40),
    offer_number     VARCHAR2(30),
    created          DATE
);
-- The manufacturer's view of the dealer's factory orders.
CREATE TABLE mb_go_srsds_order (
    factory_order_number VARCHAR2(30) PRIMARY KEY,
    site_id              INTEGER,
    gostatus             VARCHAR2(20),
    event_date           DATE,
    fetched              VARCHAR2(1),
    xml                  CLOB
);
CREATE TABLE mb_go_vcs_code (
    online_code VARCHAR2(30) PRIMARY KEY,
    xml         CLOB
);

INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('ncar_func_order_create', 'Új jármű rendelés készítése');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES (1, 'ncar_func_order_create');

-- The manufacturer's test and production access of the order services; the server uses them.
INSERT INTO system_params (param_id, ref_id, code, params_type, str_value, description) VALUES
    (41001, 100, 'mercedes_go_srsds_user_name_prod', 'S', 'hu-dealer-41', 'GO SRSDS felhasználó (éles)'),
    (41002, 100, 'mercedes_go_srsds_user_pass_prod', 'S', 'beallitva', 'GO SRSDS jelszó (éles)'),
    (41003, 100, 'mercedes_go_srsds_service_endpoint_url_prod', 'S', 'https://srsds.example.invalid/go',
     'GO SRSDS végpont (éles)'),
    (41004, 100, 'mercedes_vcs_srsds_user_name_prod', 'S', 'hu-dealer-41', 'VCS SRSDS felhasználó (éles)'),
    (41005, 100, 'mercedes_vcs_srsds_user_pass_prod', 'S', 'beallitva', 'VCS SRSDS jelszó (éles)'),
    (41006, 100, 'mercedes_vcs_srsds_service_endpoint_url_prod', 'S', 'https://vcs.example.invalid/srs',
     'VCS SRSDS végpont (éles)'),
    (41007, 100, 'mercedes_go_srsds_user_name_test', 'S', 'hu-dealer-41-test', 'GO SRSDS felhasználó (teszt)'),
    (41008, 100, 'mercedes_go_srsds_user_pass_test', 'S', 'beallitva', 'GO SRSDS jelszó (teszt)'),
    (41009, 100, 'mercedes_go_srsds_service_endpoint_url_test', 'S', 'https://srsds-test.example.invalid/go',
     'GO SRSDS végpont (teszt)'),
    (41010, 100, 'mercedes_vcs_srsds_user_name_test', 'S', 'hu-dealer-41-test', 'VCS SRSDS felhasználó (teszt)'),
    (41011, 100, 'mercedes_vcs_srsds_user_pass_test', 'S', 'beallitva', 'VCS SRSDS jelszó (teszt)'),
    (41012, 100, 'mercedes_vcs_srsds_service_endpoint_url_test', 'S', 'https://vcs-test.example.invalid/srs',
     'VCS SRSDS végpont (teszt)');

INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('SYSTEM_PARAMS', 1, 41001, 'GO SRSDS felhasználó (éles)'),
    ('SYSTEM_PARAMS', 1, 41002, 'GO SRSDS jelszó (éles)'),
    ('SYSTEM_PARAMS', 1, 41003, 'GO SRSDS végpont (éles)'),
    ('SYSTEM_PARAMS', 1, 41004, 'VCS SRSDS felhasználó (éles)'),
    ('SYSTEM_PARAMS', 1, 41005, 'VCS SRSDS jelszó (éles)'),
    ('SYSTEM_PARAMS', 1, 41006, 'VCS SRSDS végpont (éles)'),
    ('SYSTEM_PARAMS', 1, 41007, 'GO SRSDS felhasználó (teszt)'),
    ('SYSTEM_PARAMS', 1, 41008, 'GO SRSDS jelszó (teszt)'),
    ('SYSTEM_PARAMS', 1, 41009, 'GO SRSDS végpont (teszt)'),
    ('SYSTEM_PARAMS', 1, 41010, 'VCS SRSDS felhasználó (teszt)'),
    ('SYSTEM_PARAMS', 1, 41011, 'VCS SRSDS jelszó (teszt)'),
    ('SYSTEM_PARAMS', 1, 41012, 'VCS SRSDS végpont (teszt)');

-- Two Mercedes-Benz orders of the dealer with their GO configuration, and a quotation.
INSERT INTO vehicle_order (vehicle_order_id, basic_data_id, own_order_number, new_used_flag, brand_id, site_id,
                           customer_status, factory_order_number, daimler_go_status)
VALUES (41001, 41001, 'MB-2026-0001', 'new', 1, 1, 0, '0455900004', NULL),
       (41002, 41002, 'MB-2026-0002', 'new', 1, 1, 0, '0455900005', NULL);
INSERT INTO mb_go_config (config_id, offer_number, factory_order_number, dealer_order_number, xml) VALUES
    (41001, NULL, '0455900004', 'MB-2026-0001',
     '<configuration><baumuster>2173821</baumuster><model>Mercedes-Benz C 220 d T-Modell</model><orderdetails><factoryorderno>0455900004</factoryorderno><dealerorderno>MB-2026-0001</dealerorderno><factoryorderversion>1</factoryorderversion><orderstock>B</orderstock><destinationkey>HU01</destinationkey></orderdetails><options><option code="P31">Parkolócsomag</option></options></configuration>'),
    (41002, NULL, '0455900005', 'MB-2026-0002',
     '<configuration><baumuster>1724481</baumuster><model>Mercedes-Benz GLC 300 e</model><orderdetails><factoryorderno>0455900005</factoryorderno><dealerorderno>MB-2026-0002</dealerorderno><factoryorderversion>2</factoryorderversion><orderstock>K</orderstock><destinationkey>HU01</destinationkey></orderdetails><options><option code="P49">Vezetéstámogató csomag</option></options></configuration>'),
    (41003, 'AJ-GO-41003', NULL, NULL,
     '<configuration><baumuster>2462111</baumuster><model>Mercedes-Benz B 180</model><options><option code="U10">Napfénytető</option></options></configuration>');
INSERT INTO ncar_bid (bid_id, bid_number, own_order_number, bid_status) VALUES (41003, 'AJ-GO-41003', NULL, 0);
INSERT INTO mb_go_srsds_order (factory_order_number, site_id, gostatus, event_date, fetched, xml) VALUES
    ('0455900004', 1, 'PRODUCED', DATE('now', '-3 days'), 'N',
     '<configuration><baumuster>2173821</baumuster><model>Mercedes-Benz C 220 d T-Modell</model><orderdetails><factoryorderno>0455900004</factoryorderno><factoryorderversion>2</factoryorderversion><orderstock>K</orderstock><destinationkey>HU01</destinationkey></orderdetails><options><option code="P31">Parkolócsomag</option><option code="275">Memória-csomag</option></options></configuration>'),
    ('0455900005', 1, 'ORDERED', DATE('now', '-2 days'), 'N',
     '<configuration><baumuster>1724481</baumuster><model>Mercedes-Benz GLC 300 e</model><orderdetails><factoryorderno>0455900005</factoryorderno><factoryorderversion>2</factoryorderversion><orderstock>K</orderstock><destinationkey>HU01</destinationkey></orderdetails><options><option code="P49">Vezetéstámogató csomag</option></options></configuration>'),
    ('0455912345', 2, 'SHIPPED', DATE('now', '-1 days'), 'N',
     '<configuration><baumuster>1171111</baumuster><orderdetails><factoryorderno>0455912345</factoryorderno><orderstock>B</orderstock></orderdetails></configuration>');
INSERT INTO mb_go_vcs_code (online_code, xml) VALUES
    ('VCS4U7K2', '<configuration><baumuster>2183261</baumuster><model>Mercedes-Benz A 200</model><options><option code="P64">Téli csomag</option></options></configuration>');
