-- Recall and service campaigns of the makes: the campaigns the repair-order jobs name by
-- their code, with two demo campaigns.
CREATE TABLE callback_campaign_head (
    campaign_id   INTEGER PRIMARY KEY,
    campaign_code VARCHAR2(30) NOT NULL UNIQUE,
    description   VARCHAR2(200),
    brand_id      INTEGER,
    valid_from    DATE,
    valid_to      DATE,
    deleted       VARCHAR2(1)
);
INSERT INTO callback_campaign_head (campaign_id, campaign_code, description, brand_id, valid_from, valid_to) VALUES
    (14001, 'KAMP-FEK-26', 'Fékcső csere visszahívás', NULL, '2026-01-01 00:00:00', '2026-12-31 00:00:00'),
    (14002, 'KAMP-SW-26', 'Motorvezérlő szoftverfrissítés', NULL, '2026-03-01 00:00:00', NULL);
