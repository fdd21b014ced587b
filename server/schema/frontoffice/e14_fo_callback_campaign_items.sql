-- The vehicles a recall campaign concerns (a VIN range and a model, each may be open), and
-- the campaigns registered as not needed for a vehicle, with the reason.
CREATE TABLE callback_campaign_item (
    item_id     INTEGER PRIMARY KEY,
    campaign_id INTEGER NOT NULL,
    from_vin    VARCHAR2(17),
    to_vin      VARCHAR2(17),
    model_id    INTEGER
);
CREATE TABLE callback_campaign_registration (
    reg_id      INTEGER PRIMARY KEY,
    campaign_id INTEGER NOT NULL,
    vin         VARCHAR2(17) NOT NULL,
    memo        VARCHAR2(100),
    deleted     VARCHAR2(1),
    cre_date    DATE
);
