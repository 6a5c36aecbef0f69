-- Question database (pravo5281.mdb): the tables the program reads by name.
-- Text that the program compares with "=" or like is case-insensitive, as it was in the
-- original Access files. The program never re-sorts rows, so every table keeps its rows in
-- insertion order: option texts, chapters and study aids are inserted in display order.

CREATE TABLE v1questions (
  key          TEXT NOT NULL COLLATE NOCASE PRIMARY KEY CHECK (length(key) = 6),
  StemText     TEXT NOT NULL,
  -- NULL marks an alternate item; never the empty text, so "IsNull" and "Null or empty"
  -- tests agree.
  CorrectText  TEXT CHECK (CorrectText IS NULL OR CorrectText <> ''),
  AnswerChar   TEXT NOT NULL COLLATE NOCASE,
  RationalText TEXT NOT NULL,
  CHECK ((CorrectText IS NULL AND (AnswerChar GLOB 'N1:*' OR AnswerChar GLOB 'N2:*'
                                   OR AnswerChar GLOB 'N3:*'))
      OR (CorrectText IS NOT NULL AND AnswerChar IN ('1', '2', '3', '4')))
);

-- Four option texts per classic item, in display order, each beginning "A." to "D.".
CREATE TABLE v1answers (
  key        TEXT NOT NULL COLLATE NOCASE REFERENCES v1questions (key),
  answertext TEXT NOT NULL
);
CREATE INDEX v1answers_key ON v1answers (key);

-- Group headings (chapnum holding a ".") each followed by the chapters of the group.
CREATE TABLE v1chapters (
  chapnum   TEXT NOT NULL COLLATE NOCASE CHECK (length(chapnum) = 3),
  chaptitle TEXT NOT NULL COLLATE NOCASE
);

-- Exactly one step and one category per question, so joins never draw a question twice.
CREATE TABLE v1process (
  key     TEXT NOT NULL COLLATE NOCASE PRIMARY KEY REFERENCES v1questions (key),
  process TEXT NOT NULL COLLATE NOCASE,
  expr1   TEXT NOT NULL COLLATE NOCASE CHECK (expr1 IN ('Ass', 'Ana', 'Pla', 'Imp', 'Eva'))
);

CREATE TABLE v1needs (
  key   TEXT NOT NULL COLLATE NOCASE PRIMARY KEY REFERENCES v1questions (key),
  needs TEXT NOT NULL COLLATE NOCASE,
  expr1 TEXT NOT NULL COLLATE NOCASE
        CHECK (expr1 IN ('Man', 'Saf', 'Gro', 'Pre', 'Cop', 'Psy', 'Bas', 'Pha', 'Red', 'Phy'))
);
-- The results report reads the categories with DISTINCT ordered by parent only; reading them
-- through this index returns the needs of one parent in code order, which puts "Prevention..."
-- after "Growth..." and "Psychosocial adaptation" after "Coping...", as the report expects.
CREATE INDEX v1needs_expr1 ON v1needs (expr1, needs);

-- Items that show a rhythm strip beside the stem; ECG names a file under images.
CREATE TABLE v1ecg (
  key TEXT NOT NULL COLLATE NOCASE PRIMARY KEY REFERENCES v1questions (key),
  ECG TEXT NOT NULL
);

CREATE TABLE NeedsCategory (
  NeedsKey          TEXT NOT NULL COLLATE NOCASE PRIMARY KEY,
  NeedsParent       TEXT NOT NULL COLLATE NOCASE,
  NeedsParentNumber INTEGER NOT NULL
);

-- Content categories and their study-aid keys ("H..." for the nursing-topic groups).
CREATE TABLE Contents (
  ParentContent TEXT NOT NULL COLLATE NOCASE,
  StudyAid      TEXT NOT NULL COLLATE NOCASE
);

-- One row per recommended reference; "N001" and "P001" hold the two general sections.
CREATE TABLE StudyAids (
  Key      TEXT NOT NULL COLLATE NOCASE,
  StudyAid TEXT NOT NULL
);
CREATE INDEX StudyAids_key ON StudyAids (Key);

CREATE TABLE glossary (
  GlossaryWord TEXT NOT NULL COLLATE NOCASE UNIQUE,
  Definition   TEXT NOT NULL
);
