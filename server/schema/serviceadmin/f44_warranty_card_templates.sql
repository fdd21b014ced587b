-- The print heights of the warranty card's two templates (1 the header, 2 the body); the
-- templates themselves are files of the server's store ("rtf/jotallas_head.rtf",
-- "rtf/jotallas_body.rtf"), made by the first save.

CREATE TABLE jotalas_rtf (
    sor        INTEGER PRIMARY KEY,
    rtf_height INTEGER NOT NULL
);

INSERT INTO jotalas_rtf(sor, rtf_height) VALUES(1, 120), (2, 480);
