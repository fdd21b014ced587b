-- The Ford recall checks of vehicles: every request the dealer sent with its answer, and
-- the manufacturer's recalls that the stand-in answers from.
CREATE TABLE ford_fsa_head (
    head_id     INTEGER PRIMARY KEY,
    vin         VARCHAR2(17) NOT NULL,
    brand_id    INTEGER,
    site_id     INTEGER,
    terminal_id INTEGER,
    user_id     INTEGER,
    create_date VARCHAR2(30) NOT NULL,
    result      VARCHAR2(1)
);
CREATE INDEX ford_fsa_head_vin ON ford_fsa_head (vin, create_date);
CREATE TABLE ford_fsa_recall (
    vin           VARCHAR2(17) NOT NULL,
    campaign_code VARCHAR2(20) NOT NULL,
    description   VARCHAR2(250),
    PRIMARY KEY (vin, campaign_code)
);
INSERT INTO ford_fsa_recall (vin, campaign_code, description) VALUES
    ('WF0XXXGCDX8K13001', '21S43', 'Hátsó felfüggesztés rögzítőcsavar ellenőrzése');
