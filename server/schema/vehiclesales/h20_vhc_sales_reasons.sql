-- The reasons of the sales pipeline and the media and marketing action sources: the
-- withdrawal reasons the manufacturer's CRM knows by its code, and a fuller set of
-- Hungarian reasons and sources for the demo.
ALTER TABLE vhc_cancellation_reason ADD COLUMN mb_crm_code VARCHAR2(20);

INSERT INTO vhc_delay_reason (id, code) VALUES (19001, 'HOLIDAY'), (19002, 'TRADE_IN');
INSERT INTO params_name (table_id, lang_id, record_id, description, memo) VALUES
    ('VHC_DELAY_REASON', 1, 19001, 'Szabadság miatt később dönt', NULL),
    ('VHC_DELAY_REASON', 1, 19002, 'Beszámítandó autó eladására vár', 'Használtautó értékbecslés után');

INSERT INTO vhc_delete_reason (id, code, deleted) VALUES (19011, 'TEST', NULL), (19012, 'OLD', 'y');
INSERT INTO params_name (table_id, lang_id, record_id, description, memo) VALUES
    ('VHC_DELETE_REASON', 1, 19011, 'Próba rögzítés', NULL),
    ('VHC_DELETE_REASON', 1, 19012, 'Elavult érdeklődés', 'Régi kampányból');

INSERT INTO vhc_cancellation_reason (id, code, mb_crm_code) VALUES
    (19021, 'CRM_PRICE', 'LR01'), (19022, 'CRM_DELIVERY', 'LR02'), (19023, 'FINANCE_REFUSED', NULL);
INSERT INTO params_name (table_id, lang_id, record_id, description, memo) VALUES
    ('VHC_CANCELLATION_REASON', 1, 19021, 'Ár / kedvezmény nem megfelelő', 'Gyártói CRM kód'),
    ('VHC_CANCELLATION_REASON', 1, 19022, 'Szállítási határidő túl hosszú', 'Gyártói CRM kód'),
    ('VHC_CANCELLATION_REASON', 1, 19023, 'Hitelbírálat elutasítva', NULL);

INSERT INTO action_source (action_source_id, deleted) VALUES (19031, NULL), (19032, NULL), (19033, 'y');
INSERT INTO params_name (table_id, lang_id, record_id, description, memo) VALUES
    ('ACTION_SOURCE', 1, 19031, 'Facebook hirdetés', 'Tavaszi modellbemutató'),
    ('ACTION_SOURCE', 1, 19032, 'Rádióreklám', 'Helyi rádió, reggeli sáv'),
    ('ACTION_SOURCE', 1, 19033, 'Óriásplakát', 'Lejárt szerződés');
