-- The Lagermax stand-in: what the logistics provider reports (arrivals at its compound,
-- transport damages, completed transports) waiting to be downloaded, and the marks of
-- what was sent to it.
CREATE TABLE lagermax_message (
    message_id          INTEGER PRIMARY KEY,
    kind                VARCHAR2(10) NOT NULL, -- ARRIVAL, DAMAGE, TREND
    vin                 VARCHAR2(17) NOT NULL,
    event_date          DATE,
    damage_flag         VARCHAR2(1),
    damages             VARCHAR2(200),
    article_damage_code VARCHAR2(10),
    damage_code         VARCHAR2(10),
    damage_place_code   VARCHAR2(10),
    transport_status    VARCHAR2(10),
    location_name       VARCHAR2(100),
    state               VARCHAR2(1) -- null: at Lagermax, D: downloaded, W: written, A: written before the last download
);
ALTER TABLE transportation_request ADD COLUMN lagermax_sent_date DATE;

INSERT INTO lagermax_message (message_id, kind, vin, event_date, damage_flag, damages, article_damage_code,
                              damage_code, damage_place_code, transport_status, location_name, state) VALUES
    (41971, 'ARRIVAL', 'WF0FXXWPMFRA41961', '2026-12-14 00:00:00', 'N', NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (41972, 'ARRIVAL', 'WF0XXXGCDX5R99999', '2026-12-15 00:00:00', 'Y', 'Karc a bal első ajtón', NULL, NULL, NULL,
     NULL, NULL, NULL),
    (41973, 'DAMAGE', 'WF0FXXWPMFRA41961', '2026-12-14 00:00:00', NULL, NULL, '51', '07', '3', NULL, NULL, NULL),
    (41974, 'TREND', 'WF0FXXWPMFRA41961', '2026-12-18 00:00:00', NULL, NULL, NULL, NULL, NULL, 'OK',
     'Győri Autóház', NULL);

-- The dealership exchanges with Lagermax (the menu's "Lagermax interfész").
INSERT INTO system_params (code, params_type, flag, description)
SELECT 'lagermax_interface_enabled', 'F', 'y', 'Lagermax interfész'
 WHERE NOT EXISTS (SELECT 1 FROM system_params p WHERE p.code = 'lagermax_interface_enabled');
UPDATE system_params SET flag = 'y' WHERE code = 'lagermax_interface_enabled';
