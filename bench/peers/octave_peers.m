function octave_peers(mode, varargin)
  % Times a plug-in and the vectorised Octave code on a data file written by
  % bench/peer_table; prints name, median seconds per call and a check
  % figure per line, as bench/peers/peer_driver does.
  %   octave_peers("frontmark", file, M, N, withVectorised)
  %   octave_peers("conepick", objectivesFile, directionsFile, M, N, maxAngle, withVectorised)
  if strcmp(mode, "frontmark")
    [file, M, N, withVectorised] = varargin{:};
    x = readDoubles(file, M, N);
    t = peer_timing(@() frontmark(x));
    printf("plugin\t%.9g\t%d\n", t, nnz(frontmark(x) ~= -1));
    if withVectorised
      t = peer_timing(@() frontmark_vectorised(x));
      printf("octave.vectorised\t%.9g\t%d\n", t, nnz(frontmark_vectorised(x) ~= -1));
    end
  else
    [objectivesFile, directionsFile, M, N, maxAngle, withVectorised] = varargin{:};
    x = readDoubles(objectivesFile, M, N);
    b = readDoubles(directionsFile, M, N);
    ideal = zeros(M, 1);
    nadir = ones(M, 1);
    picks = conepick(x, b, ideal, nadir, maxAngle);
    t = peer_timing(@() conepick(x, b, ideal, nadir, maxAngle));
    printf("plugin\t%.9g\t%d\n", t, nnz(picks ~= -1));
    if withVectorised
      theirs = conepick_vectorised(x, b, ideal, nadir, maxAngle);
      t = peer_timing(@() conepick_vectorised(x, b, ideal, nadir, maxAngle));
      % The check figure counts the directions where both pick the same column.
      printf("octave.vectorised\t%.9g\t%d\n", t, nnz(theirs == picks));
    end
  end
end

function x = readDoubles(file, M, N)
  f = fopen(file, "r", "ieee-le");
  x = fread(f, [M, N], "double");
  fclose(f);
end
