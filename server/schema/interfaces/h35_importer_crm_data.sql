-- The importer's CRM (Salesforce) record of a new-vehicle card as the importer connection
-- keeps it for the card: prices, discounts, partner, invoice, the send flag, and its extras
-- ("E") and accessories ("A").

CREATE TABLE yrc_sf_record (
    basic_data_id          VARCHAR2(40) PRIMARY KEY,
    sfe_enable_send        VARCHAR2(1),
    sfe_base_price_ne      NUMBER(16,2),
    sfe_base_price_br      NUMBER(16,2),
    sfe_cus_id             INTEGER,
    sfe_disc_dealer_perc   NUMBER(8,2),
    sfe_disc_dealer_netto  NUMBER(16,2),
    sfe_disc_dealer_brutto NUMBER(16,2),
    sfe_disc_action_perc   NUMBER(8,2),
    sfe_disc_action_netto  NUMBER(16,2),
    sfe_disc_action_brutto NUMBER(16,2),
    sfe_disc_fleet_perc    NUMBER(8,2),
    sfe_disc_fleet_netto   NUMBER(16,2),
    sfe_disc_fleet_brutto  NUMBER(16,2),
    sfe_inv_number         VARCHAR2(30),
    sfe_inv_date           DATE,
    sfe_inv_perf_date      DATE,
    sfe_inv_deadl_date     DATE,
    sfe_net_val            NUMBER(16,2),
    sfe_vat_val            NUMBER(16,2),
    sfe_disc_ne            NUMBER(16,2)
);
CREATE TABLE yrc_sf_extra (
    id            INTEGER PRIMARY KEY,
    basic_data_id VARCHAR2(40) NOT NULL,
    code          VARCHAR2(40),
    name          VARCHAR2(40),
    netto         NUMBER(16,2),
    brutto        NUMBER(16,2),
    type          VARCHAR2(1) NOT NULL
);

INSERT INTO yrc_sf_record (basic_data_id, sfe_enable_send, sfe_base_price_ne, sfe_base_price_br, sfe_cus_id,
                           sfe_disc_dealer_perc, sfe_disc_dealer_netto, sfe_disc_dealer_brutto, sfe_disc_action_netto,
                           sfe_disc_action_brutto, sfe_disc_fleet_netto, sfe_disc_fleet_brutto, sfe_inv_number)
VALUES ('3', 'N', 8500000, 10795000, 1, 3, 255000, 323850, 100000, 127000, 0, 0, NULL);
INSERT INTO yrc_sf_extra (id, basic_data_id, code, name, netto, brutto, type) VALUES
    (41001, '3', 'PX1', 'Téli csomag', 320000, 406400, 'E'),
    (41002, '3', 'TZ7', 'Gumiszőnyeg garnitúra', 28000, 35560, 'A');
