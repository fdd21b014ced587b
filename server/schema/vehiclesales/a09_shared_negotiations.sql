-- Sales negotiations and quotations: the media links by the names the negotiation
-- and CRM windows read, customer recommendations, and the quotation states.

ALTER TABLE media_advertising_link RENAME COLUMN link_id TO id;
ALTER TABLE media_advertising_link ADD COLUMN vhc_negotiation_id INTEGER;
ALTER TABLE media_advertising_link ADD COLUMN action_source_id INTEGER;
ALTER TABLE media_advertising_link ADD COLUMN ncar_basic_data_id VARCHAR2(40);
ALTER TABLE media_advertising_link ADD COLUMN ucar_basic_data_id VARCHAR2(40);

CREATE TABLE media_cust_recomm_link (
    id                 INTEGER PRIMARY KEY,
    vhc_negotiation_id INTEGER,
    cus_id             INTEGER NOT NULL,
    ncar_basic_data_id VARCHAR2(40),
    ucar_basic_data_id VARCHAR2(40),
    deleted            VARCHAR2(1)
);

CREATE TABLE vhc_bid_status (
    id      INTEGER PRIMARY KEY,
    code    VARCHAR2(20) NOT NULL,
    deleted VARCHAR2(1)
);
INSERT INTO vhc_bid_status (id, code) VALUES (1, 'OPEN'), (2, 'REALIZED'), (3, 'CANCELLED');
INSERT INTO params_name VALUES ('VHC_BID_STATUS', 1, 1, NULL, 'Nyitott', NULL);
INSERT INTO params_name VALUES ('VHC_BID_STATUS', 1, 2, NULL, 'Megvalósult', NULL);
INSERT INTO params_name VALUES ('VHC_BID_STATUS', 1, 3, NULL, 'Visszavont', NULL);

ALTER TABLE ncar_bid ADD COLUMN bid_expiry DATE;
ALTER TABLE ncar_bid ADD COLUMN bid_id_orig INTEGER;
ALTER TABLE ncar_bid ADD COLUMN ncar_orig_id INTEGER;

ALTER TABLE vhc_negotiation ADD COLUMN guid VARCHAR2(40);
ALTER TABLE vhc_negotiation ADD COLUMN status_id INTEGER;
ALTER TABLE vhc_negotiation ADD COLUMN create_date DATE;
ALTER TABLE vhc_negotiation ADD COLUMN usr_id INTEGER;
ALTER TABLE vhc_negotiation ADD COLUMN deleted VARCHAR2(1);
