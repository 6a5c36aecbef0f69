-- User database (prvoTest.mdb): bookmarked tests and the report order of the nursing-process
-- steps. Identifiers are counters that only grow, so BookmarkQuestionID gives the test order.

CREATE TABLE BookmarkInfo (
  BookmarkTestID       INTEGER PRIMARY KEY AUTOINCREMENT,
  BookmarkNumQuestions INTEGER NOT NULL,
  BookmarkCurQuestion  INTEGER NOT NULL,
  BookmarkPassword     TEXT NOT NULL COLLATE NOCASE
);

CREATE TABLE BookmarkQuestions (
  BookmarkQuestionID INTEGER PRIMARY KEY AUTOINCREMENT,
  BookmarkQuestion   TEXT NOT NULL COLLATE NOCASE,
  BookmarkUserAnswer TEXT NOT NULL,
  BookTestID         INTEGER NOT NULL
);
CREATE INDEX BookmarkQuestions_test ON BookmarkQuestions (BookTestID);

CREATE TABLE ProcessChapters (
  Id      INTEGER NOT NULL PRIMARY KEY,
  Process TEXT NOT NULL COLLATE NOCASE
);

INSERT INTO ProcessChapters (Id, Process) VALUES
  (1, 'Assessment'),
  (2, 'Analysis'),
  (3, 'Planning'),
  (4, 'Implementation'),
  (5, 'Evaluation');
