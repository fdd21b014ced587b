-- The customers the Jaguar and Land Rover maker's system refuses on a workshop invoice,
-- with the reason it gives. The demo's customers are all known to it.
CREATE TABLE IF NOT EXISTS jlr_refused_customer (
    cus_id INTEGER PRIMARY KEY,
    reason TEXT NOT NULL
);
