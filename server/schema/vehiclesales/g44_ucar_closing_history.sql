-- The closing log of the used-vehicle cards: every close (5 -> 6) and reopening
-- (6 -> 5) of a card, with its user and the status it took.

CREATE TABLE ucar_closing_history (
    ucar_closing_history_id INTEGER PRIMARY KEY,
    basic_data_id           VARCHAR2(40) NOT NULL,
    closing_date            DATE,
    closing_usr_id          INTEGER,
    closing_usr_name        VARCHAR2(100),
    customer_status         INTEGER
);
