-- Service marketing campaigns: coded workshop actions with a validity period. Importer
-- campaigns come from the importer; campaigns of the make FORD can be marked for the
-- manufacturer's sales reporting. A new campaign gets its global id here.

CREATE TABLE srv_marketing_campaign (
    id                 INTEGER PRIMARY KEY,
    guid               VARCHAR2(40),
    code               VARCHAR2(40),
    description        VARCHAR2(40),
    memo               VARCHAR2(2000),
    validity_date_from DATE,
    validity_date_to   DATE,
    deleted            VARCHAR2(1),
    importer_flag      VARCHAR2(1),
    react_send_flag    VARCHAR2(1),
    sync_disabled      VARCHAR2(1)
);
INSERT INTO qiro_sequences (name, value) VALUES ('SRV_MARKETING_CAMPAIGN_SEQ', 100);
CREATE TRIGGER srv_marketing_campaign_guid AFTER INSERT ON srv_marketing_campaign WHEN NEW.guid IS NULL
BEGIN
    UPDATE srv_marketing_campaign SET guid = upper(hex(randomblob(16))) WHERE id = NEW.id;
END;

INSERT INTO srv_marketing_campaign (id, guid, code, description, memo, validity_date_from, validity_date_to,
                                    deleted, importer_flag, react_send_flag)
VALUES (1, '5B0C6E1A2D3F4A5B8C9D0E1F2A3B4C5D', 'TELI-GUMI', 'Téli gumiabroncs akció', 'Gumicsere és tárolás -15%',
        date('now', '-30 days'), date('now', '+90 days'), NULL, NULL, 'y'),
       (2, '6C1D7F2B3E4A5B6C9DAE1F2A3B4C5D6E', 'KLIMA-2026', 'Klímatisztítás tavasszal', NULL,
        date('now', '-200 days'), date('now', '-1 days'), NULL, NULL, NULL),
       (3, '7D2E8A3C4F5B6C7DAEBF2A3B4C5D6E7F', 'FORD-VISSZAHIV', 'Importőri visszahívási akció', 'Az importőr küldte',
        NULL, NULL, NULL, 'y', NULL),
       (4, '8E3F9B4D5A6C7D8EBFCA3B4C5D6E7F80', NULL, 'Őszi átvizsgálás', NULL, NULL, NULL, NULL, NULL, NULL),
       (5, '9F4A0C5E6B7D8E9FCADB4C5D6E7F8091', 'NYARI-2025', 'Nyári ingyenes átvizsgálás', NULL,
        NULL, NULL, 'y', NULL, NULL);

INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('srv_mkt_campaign_maintenance', 'Szerviz marketing kampányok karbantartása');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES (1, 'srv_mkt_campaign_maintenance');
INSERT OR IGNORE INTO system_params (param_id, code, params_type, flag, description)
    VALUES (90201, 'send_srv_marketing_campaign_to_react', 'F', 'y', 'Szerviz kampányok küldése a REACT-ba');
INSERT OR IGNORE INTO system_params (param_id, code, params_type, flag, description)
    VALUES (90202, 'vhc_importer_functions_enabled', 'F', NULL, 'Importőri funkciók');
